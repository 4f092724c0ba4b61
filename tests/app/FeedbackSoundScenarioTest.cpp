// The feedback sounds: a lift, a refused move and a button press each have their own clip.
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;

namespace {

TEST(FeedbackSoundScenario, LiftRefusalAndButtonsSoundOncePerAction) {
    // Pillar 0 holds two rings, pillar 1 is full (two of two), pillar 2 has a target of 2.
    const std::string rows =
        R"([{"tall":2,"target":0,"circle":2},{"tall":2,"target":0,"circle":2},{"tall":3,"target":3,"circle":0}])";
    LevelFixture levels(std::vector<std::string>(2, LevelFixture::Level(50, 3, 0.1, rows)));
    struct Case {
        const char* name;
        std::string script;
        int clip;
        size_t times;
    };
    const Case cases[] = {
        {"a lift", "tap 0\nadvance 0.6\n", game::GameManager::kLiftSound, 1},
        {"a lift and its drop-back", "tap 0\nadvance 0.6\ntap 0\nadvance 0.6\n", game::GameManager::kLiftSound, 1},
        {"a move onto a full pillar", "tap 0\nadvance 0.6\ntap 1\nadvance 0.4\n", game::GameManager::kRefusedSound, 1},
        {"a button", "click ShopBtn\nadvance 0.3\nclick backBtn\nadvance 0.3\n", game::GameManager::kButtonSound, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start button's own click comes first; count from after it.
        const auto r = RunScript(levels.Play() + "advance 0.3\n" + c.script);
        ASSERT_EQ(r.status, 0);
        const double begun = r.Sounds(game::GameManager::kButtonSound).empty()
                                 ? 0.0
                                 : r.Sounds(game::GameManager::kButtonSound).front()["t"].get<double>();
        size_t count = 0;
        for (const auto& e : r.Sounds(c.clip)) count += e["t"].get<double>() > begun ? 1 : 0;
        EXPECT_EQ(count, c.times);
    }
}

}  // namespace
