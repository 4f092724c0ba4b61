// The target markers on the board: only wanted rings show a marker, and a skin change repaints
// every part of every marker.
#include <gtest/gtest.h>

#include <functional>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::StepRun;

namespace {

game::GamePillars& Pillar(size_t i) { return *game::GameManager::instance->pillarsList.at(i); }

// The materials of every renderer in the subtree, as "path=material".
std::vector<std::string> Paint(const engine::GameObject& root) {
    std::vector<std::string> out;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        if (const auto* r = o.GetComponent<engine::MeshRenderer>())
            out.push_back(o.name() + "=" + (r->sharedMaterial() ? r->sharedMaterial()->name : ""));
        for (int c = 0; c < o.childCount(); ++c) walk(*o.GetChild(c));
    };
    walk(root);
    return out;
}

// Even heights crown their markers with a stud, odd ones do not: both kinds, with and without a target.
constexpr const char* kRows =
    R"([{"tall":4,"target":2,"circle":1},{"tall":5,"target":3,"circle":0},{"tall":4,"target":0,"circle":3},{"tall":3,"target":0,"circle":0}])";

TEST(MarkerScenario, OnlyWantedRingsShowAMarker) {
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, kRows)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "advance 0.2\n"));
    for (size_t i = 0; i < 4; ++i) {
        const game::GamePillars& pillar = Pillar(i);
        SCOPED_TRACE("pillar " + std::to_string(i));
        const engine::GameObject& o = pillar.gameObject();
        EXPECT_EQ(o.Find("MarkerPlate")->activeSelf(), pillar.resultPillars > 0) << "a plate only under a target";
        for (int k = 1; k <= pillar.maxPillars; ++k)
            EXPECT_EQ(o.Find("Common_" + std::to_string(k))->activeSelf(), k <= pillar.resultPillars) << "marker " << k;
    }
}

TEST(MarkerScenario, ASkinChangeRepaintsEveryPartOfTheWantedMarkers) {
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, kRows)));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play() + "advance 0.2\n"));
    game::GameManager& gm = *game::GameManager::instance;
    gm.selectedIndex = 4;
    gm.SaveItem();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        for (int k = 1; k <= Pillar(i).resultPillars; ++k)
            for (const std::string& part : Paint(*Pillar(i).gameObject().Find("Common_" + std::to_string(k))))
                EXPECT_EQ(part.substr(part.find('=') + 1), "ShopItem_4") << "marker " << k << ": " << part;
    }
}

}  // namespace
