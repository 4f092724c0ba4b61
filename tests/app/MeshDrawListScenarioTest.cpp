// The 3D draw list of a real board, built headless: what any backend would be told to draw. The
// rings are instances of the chosen skin's ring mesh, coloured where a target wants them; a lifted
// stack rises in the list; the celebration's confetti shows after a win and is gone once it fell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/MeshDrawList.h"
#include "engine/render/ParticleBurst.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

namespace {

using testing_runner::LevelFixture;
using testing_runner::StepRun;
using Instance = engine::MeshDrawList::Instance;

// Pillar 0 wants 3 rings and holds 2; pillar 1 holds the third. Pouring 1 onto 0 wins.
const char* const kRows = R"([{"tall":3,"target":3,"circle":2},{"tall":2,"target":0,"circle":1}])";

struct Board {
    explicit Board(int variant) : fixture({LevelFixture::Level(50, 3, 0.1, kRows)}), suffix("0" + std::to_string(variant)) {
        // A first run starts on the first default skin: the stored one counts from level 1 on.
        ok = run.Run(fixture.Header() + "store int Level 1\nstore int defultChange " + std::to_string(variant) +
                     "\nstart\nclick startBtn\nadvance 1\n");
    }
    engine::Resources& resources() { return run.runner().session().resources(); }
    engine::MeshDrawList List() { return engine::MeshDrawList::Of(run.runner().session().scene()); }
    engine::MeshPtr Mesh(const std::string& skin) {
        auto found = resources().meshes().find("Model/Meshes/ShopItem_" + skin);
        return found == resources().meshes().end() ? nullptr : found->second;
    }
    // The instances drawn with the skin's ring mesh, in the list's order.
    std::vector<Instance> Rings() {
        std::vector<Instance> rings;
        const engine::MeshPtr mesh = Mesh(suffix);
        for (const Instance& i : List().instances)
            if (i.mesh == mesh) rings.push_back(i);
        return rings;
    }
    glm::vec4 SkinColour() { return resources().LoadMaterial("Model/Materials/ShopItem_" + suffix)->color; }
    int Coloured(const std::vector<Instance>& rings) {
        int n = 0;
        for (const Instance& r : rings) n += r.color == SkinColour();
        return n;
    }

    LevelFixture fixture;
    std::string suffix;
    StepRun run;
    bool ok = false;
};

glm::vec3 At(const Instance& i) { return glm::vec3(i.world[3]); }

TEST(MeshDrawListScenario, TheRingsAreTheChosenSkinsMeshColouredWhereATargetWantsThem) {
    for (int variant : {0, 2, 5}) {
        SCOPED_TRACE("default skin variant " + std::to_string(variant));
        Board board(variant);
        ASSERT_TRUE(board.ok);
        ASSERT_TRUE(board.Mesh(board.suffix));
        for (int other = 0; other <= 5; ++other) {
            if (other == variant) continue;
            const engine::MeshPtr otherMesh = board.Mesh("0" + std::to_string(other));
            for (const Instance& i : board.List().instances) EXPECT_NE(i.mesh, otherMesh) << "skin 0" << other << " is drawn";
        }
        const std::vector<Instance> rings = board.Rings();
        ASSERT_EQ(rings.size(), 3u);
        EXPECT_EQ(board.Coloured(rings), 2) << "only the two rings on the pillar with a target wear the skin's colour";
        const engine::MaterialPtr skin = board.resources().LoadMaterial("Model/Materials/ShopItem_" + board.suffix);
        for (const Instance& r : rings) {
            EXPECT_TRUE(r.castShadow);
            EXPECT_FALSE(r.transparent);
            if (r.color == skin->color) {
                EXPECT_EQ(r.surface, glm::vec2(skin->gloss, skin->shininess));
            }
        }
    }
}

TEST(MeshDrawListScenario, ALiftedStackRisesStraightUpAndTheWinningPourColoursEveryRing) {
    Board board(3);
    ASSERT_TRUE(board.ok);
    const std::vector<Instance> before = board.Rings();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(board.run.Run("tap 1\nadvance 0.5\n"));
    const std::vector<Instance> lifted = board.Rings();
    ASSERT_EQ(lifted.size(), 3u);
    int risen = 0;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 from = At(before[i]), to = At(lifted[i]);
        EXPECT_FLOAT_EQ(to.x, from.x);
        EXPECT_FLOAT_EQ(to.z, from.z);
        if (to.y == from.y) continue;
        ++risen;
        EXPECT_NEAR(to.y - from.y, game::GamePillars::kLift, 1e-4f);
        EXPECT_NE(lifted[i].color, board.SkinColour()) << "the lone ring on the pillar without a target is the one lifted";
    }
    EXPECT_EQ(risen, 1);

    ASSERT_TRUE(board.run.Run("tap 0\nadvance 0.9\n"));
    const std::vector<Instance> poured = board.Rings();
    ASSERT_EQ(poured.size(), 3u);
    EXPECT_EQ(board.Coloured(poured), 3);
    for (const Instance& r : poured) {
        EXPECT_FLOAT_EQ(At(r).x, At(before[0]).x) << "every ring stands on pillar 0";
        EXPECT_FLOAT_EQ(At(r).z, At(before[0]).z);
    }
    // The win is judged half a second after the pour, and the celebration starts a second later.
    EXPECT_TRUE(board.List().confetti.empty());
    ASSERT_TRUE(board.run.Run("advance 0.8\n"));
    EXPECT_EQ(board.List().confetti.size(), 3u * engine::ParticleBurst{}.count) << "three bursts of confetti";
    ASSERT_TRUE(board.run.Run("advance 3\n"));
    EXPECT_TRUE(board.List().confetti.empty()) << "all of it has fallen";
}

}  // namespace
