// The 3D renderer draws what a mesh draw list says, with no scene behind it: the background alone
// without a camera, opaque boxes hiding what is behind them whatever their order, a see-through box
// blended over what it covers, and a mirrored box drawn with its outside faces.
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshDrawList.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/ShaderLibrary.h"

namespace platform::desktop {
namespace {

using List = engine::MeshDrawList;
constexpr glm::ivec2 kSize{64, 64};

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
        if (!context) GTEST_SKIP() << "no OpenGL 3.3 context: " << error;
        context->MakeCurrent();
        shaders = std::make_unique<gl::ShaderLibrary>();
        ASSERT_TRUE(shaders->Build(gl::GlslDialect::Core33, error)) << error;
        meshes = std::make_unique<gl::GpuMeshCache>();
        renderer = std::make_unique<gl::SceneRenderer>(*shaders, *meshes);
        target = std::make_unique<gl::RenderTarget>(*shaders);
        box->shape.kind = engine::ShapeKind::Box;
    }
    void TearDown() override {
        target.reset();
        renderer.reset();
        meshes.reset();
        shaders.reset();
    }

    // A camera at the origin looking along +Z at a square screen, over a dark blue background.
    static List Empty() {
        List list;
        list.background = {0.2f, 0.4f, 0.6f, 1};
        list.camera = List::View{};
        return list;
    }
    // A unit box at `z` straight ahead, in flat `color` unless it is lit.
    List::Instance Box(float z, glm::vec4 color, List::Shading shading = List::Shading::Unlit) const {
        List::Instance i;
        i.mesh = box;
        i.revision = box->revision;
        i.world[3] = glm::vec4(0, 0, z, 1);
        i.color = color;
        i.shading = shading;
        i.transparent = color.a < 1;
        return i;
    }
    std::vector<uint8_t> Draw(const List& list, int* instancesDrawn = nullptr) {
        target->Resize(kSize, 4);
        target->Begin();
        const gl::SceneRenderer::Result drawn = renderer->Draw(list, kSize.y);
        target->Resolve();
        if (instancesDrawn) *instancesDrawn = drawn.meshes;
        return target->ReadPixels();
    }
    static glm::ivec3 At(const std::vector<uint8_t>& image, glm::ivec2 p) {
        const size_t i = (static_cast<size_t>(p.y) * kSize.x + p.x) * 4;
        return {image[i], image[i + 1], image[i + 2]};
    }

    std::unique_ptr<OffscreenGl> context;
    std::unique_ptr<gl::ShaderLibrary> shaders;
    std::unique_ptr<gl::GpuMeshCache> meshes;
    std::unique_ptr<gl::SceneRenderer> renderer;
    std::unique_ptr<gl::RenderTarget> target;
    engine::MeshPtr box = std::make_shared<engine::Mesh>();
};

TEST_F(SceneRendererTest, DrawsTheListsInstancesOverItsBackground) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* name;
        std::function<List()> list;
        glm::ivec3 centre;
        int instances;
    } const cases[] = {
        {"no camera: the background alone",
         [&] {
             List l = Empty();
             l.camera.reset();
             l.instances.push_back(Box(5, red));
             return l;
         },
         {51, 102, 153}, 0},
        {"an opaque box",
         [&] {
             List l = Empty();
             l.instances.push_back(Box(5, red));
             return l;
         },
         {255, 0, 0}, 1},
        {"a box behind it, listed first",
         [&] {
             List l = Empty();
             l.instances.push_back(Box(8, green));
             l.instances.push_back(Box(5, red));
             return l;
         },
         {255, 0, 0}, 2},
        {"a see-through box in front",
         [&] {
             List l = Empty();
             l.instances.push_back(Box(5, red));
             l.instances.push_back(Box(3, {0, 0, 1, 0.5f}));
             return l;
         },
         {128, 0, 128}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int drawn = -1;
        const std::vector<uint8_t> image = Draw(c.list(), &drawn);
        EXPECT_EQ(drawn, c.instances);
        const glm::ivec3 centre = At(image, kSize / 2);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], c.centre[k], 2) << "channel " << k;
        EXPECT_EQ(At(image, {1, 1}), glm::ivec3(51, 102, 153)) << "the corner shows the background";
    }
}

TEST_F(SceneRendererTest, AMirroredBoxShowsItsOutsideAsThePlainOneDoes) {
    // A box mirrored across its own middle is the same box: only the winding of its triangles turns,
    // which the mirrored flag tells the renderer. Culling the wrong faces would show its inside.
    List plain = Empty();
    plain.instances.push_back(Box(4, {0.9f, 0.6f, 0.2f, 1}, List::Shading::Lit));
    plain.instances[0].world = glm::rotate(glm::mat4(1), 0.6f, glm::vec3(1, 1, 0));
    plain.instances[0].world[3] = glm::vec4(0, 0, 4, 1);
    List mirrored = plain;
    mirrored.instances[0].world = plain.instances[0].world * glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    mirrored.instances[0].mirrored = true;
    List wrong = mirrored;
    wrong.instances[0].mirrored = false;
    const std::vector<uint8_t> a = Draw(plain), b = Draw(mirrored), c = Draw(wrong);
    int differ = 0, wrongDiffer = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += std::abs(a[i] - b[i]) > 2;
        wrongDiffer += std::abs(a[i] - c[i]) > 2;
    }
    EXPECT_LT(differ, 8);
    EXPECT_GT(wrongDiffer, 200) << "the check cannot tell the faces apart";
}

}  // namespace
}  // namespace platform::desktop
