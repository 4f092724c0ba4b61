/*
 * Checks that a renderer copies its material on first use. Two renderers start on one shared
 * material; asking one of them for its own material gives it a renamed copy that it draws with
 * from then on, while the other renderer and the shared material stay as they were. Assigning a
 * shared material discards the copy, and the next request copies the newly assigned one.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"

namespace enginetest {
namespace {

using engine::Material;
using engine::MeshRenderer;

TEST(MeshRendererTest, MaterialMakesAnOwnCopyOnFirstUse) {
    auto shared = std::make_shared<Material>();
    shared->name = "Ring";
    shared->color = {1, 0, 0, 1};
    MeshRenderer a(nullptr, shared), b(nullptr, shared);

    Material& own = a.material();
    EXPECT_EQ(own.name, "Ring (Instance)");
    EXPECT_EQ(own.color, shared->color);
    EXPECT_NE(&own, shared.get());
    EXPECT_TRUE(a.ownsInstance());
    own.color = {0, 1, 0, 1};
    EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1)) << "the shared material is untouched";
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_FALSE(b.ownsInstance());

    // Later calls return the same copy, not a copy of the copy.
    EXPECT_EQ(&a.material(), &own);
    EXPECT_EQ(a.material().name, "Ring (Instance)");
    EXPECT_EQ(a.sharedMaterial().get(), &own) << "the renderer now draws with its copy";
}

TEST(MeshRendererTest, SettingASharedMaterialDropsTheCopy) {
    auto first = std::make_shared<Material>(Material{"First"});
    auto second = std::make_shared<Material>(Material{"Second"});
    MeshRenderer r(nullptr, first);
    // Calling material() is what makes the copy, so there is one for SetSharedMaterial to drop.
    r.material().gloss = 0.1f;
    r.SetSharedMaterial(second);
    EXPECT_FALSE(r.ownsInstance());
    EXPECT_EQ(r.sharedMaterial(), second);
    EXPECT_EQ(r.material().name, "Second (Instance)");
    EXPECT_EQ(second->name, "Second");
}

}  // namespace
}  // namespace enginetest
