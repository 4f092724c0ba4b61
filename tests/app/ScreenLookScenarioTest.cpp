// How the screens read: switch captions, the settings dim layer, buttons without an ad mark, the
// opaque start screen.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Starts the game with short scripts and checks how its screens look, either from the parsed trace
// of a finished run or by reading live objects between the steps of a StepRun. The live checks
// hold plain pointers into the scene of the runner that the StepRun owns, so the run has to
// outlive them. A click starts a change and the advance after it picks the moment that is seen, so
// the waits are part of what is checked.
TEST(ScreenLookScenario, SwitchesSpellOutTheirState) {
    struct Case {
        const char* sound;  // the host's stored answer
        const char* caption;
    };
    // An empty answer leaves the sound on and "true" turns it off, so the two cases start from
    // opposite captions and the tap is checked in both directions.
    for (const Case& c : {Case{"", "ON"}, Case{"true", "OFF"}}) {
        SCOPED_TRACE(c.caption);
        const auto r = RunScript(std::string("answer getSP IsAudio,false ") + c.sound +
                                 "\nstart\nadvance 0.5\nclick settingBtn\nadvance 0.5\ninspect AudioToggle/State\n"
                                 "click AudioToggle\nadvance 0.5\ninspect AudioToggle/State\n");
        ASSERT_EQ(r.status, 0);
        const auto seen = r.Inspects("State");
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0]["text"], c.caption);
        EXPECT_NE(seen[1]["text"], c.caption) << "a tap turns it over";
    }
}

TEST(ScreenLookScenario, SettingsDimLayerCoversTheScreenAndFadesWithThePanel) {
    StepRun run;
    ASSERT_TRUE(run.Run("start\nadvance 0.5\n"));
    engine::Scene& scene = run.runner().session().scene();
    engine::GameObject* shade = scene.FindActive("settingShade");
    ASSERT_NE(shade, nullptr);
    auto alpha = [&] { return shade->GetComponent<engine::Image>()->color.a; };
    EXPECT_EQ(alpha(), 0.0f) << "closed: nothing dims";
    EXPECT_FALSE(shade->GetComponent<engine::Image>()->raycastTarget) << "and nothing is blocked";
    ASSERT_TRUE(run.Run("click settingBtn\nadvance 0.1\n"));
    // Kept in a variable because the lambda reads the live colour: after the next advance the
    // value from 0.1 s into the opening would be gone.
    const float half = alpha();
    const glm::vec4 rect = shade->GetComponent<engine::RectTransform>()->CanvasRect();
    // The order is left, bottom, right, top around a centred origin, which makes 1080 by 1920
    // units.
    EXPECT_EQ(rect, glm::vec4(-540, -960, 540, 960)) << "the whole screen while the panel grows";
    ASSERT_TRUE(run.Run("advance 0.3\n"));
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, alpha()) << "fading in as the panel grows";
    EXPECT_TRUE(shade->GetComponent<engine::Image>()->raycastTarget);
}

// Play and Continue never show an ad, so they carry no video mark; the start screen hides the board.
TEST(ScreenLookScenario, ButtonsThatShowNoAdCarryNoVideoMarkAndTheStartScreenIsOpaque) {
    LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Header() + "start\n"));
    engine::Scene& scene = run.runner().session().scene();
    engine::GameObject* backdrop = scene.FindActive("startPanel")->Find("Shade");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetComponent<engine::Image>()->color.a, 1.0f);
    ASSERT_TRUE(run.Run("click startBtn\nadvance 0.4\n" + std::string(LevelFixture::kWin) + "advance 4\n"));
    for (const char* name : {"startBtn", "continueBtn"}) {
        SCOPED_TRACE(name);
        engine::GameObject* button = nullptr;
        scene.ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name) button = &o;
        });
        ASSERT_NE(button, nullptr);
        scene.ForEachObject([&](engine::GameObject& o) {
            bool inside = false;
            // Climbs from the object towards the root and stops at the button. The climb starts at
            // the object itself, so the button's own image is checked along with those of its
            // descendants.
            for (engine::GameObject* p = &o; p && !inside; p = p->parent()) inside = p == button;
            const auto* image = inside ? o.GetComponent<engine::Image>() : nullptr;
            if (!image) return;
            EXPECT_TRUE(image->sprite.find("video") == std::string::npos && image->sprite.find("play") == std::string::npos)
                << o.name() << " shows " << image->sprite;
        });
    }
}

}  // namespace
