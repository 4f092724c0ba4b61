// The settings panel and its two switches, driven through the scenario runner.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/screens/SettingPanel.h"
#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"

using nlohmann::json;
using testing_runner::LevelFixture;
using testing_runner::RunResult;
using testing_runner::RunScript;
using testing_runner::StepRun;

namespace {

// Builds the two script lines that set the host's replies to the game's getSP requests. The key
// text, including the spelling IsShanke, has to match the argument the game sends, which the first
// test checks. An empty string gives an empty reply.
std::string Answers(const std::string& sound, const std::string& shake) {
    return "answer getSP IsAudio,false " + sound + "\nanswer getSP IsShanke,false " + shake + "\n";
}

// Keeps trace order, so comparing the whole vector also catches an extra, missing or reordered
// host call.
std::vector<std::string> Args(const RunResult& r, const std::string& msg) {
    std::vector<std::string> out;
    for (const auto& e : r.Host(msg)) out.push_back(e["arg"]);
    return out;
}

// The knob's local x: it rests at -56 when the switch is on and at 43 when it is off.
double KnobX(const json& inspect) { return inspect["local"][0].get<double>(); }

// Each test gets its own fixture object, so the levels are set up afresh. kOpen doesn't start the
// game; "start" has to come before it.
class SettingsScenario : public testing::Test {
protected:
    LevelFixture levels{LevelFixture::Repeat(3)};
    const std::string kOpen = "advance 0.1\nclick settingBtn\nadvance 0.3\n";
};

TEST_F(SettingsScenario, SwitchesStartWhereTheHostSays) {
    struct Case {
        std::string sound, shake;
        bool soundOn, shakeOn;
    };
    // A reply of "true" switches off, so the expected flags are the reverse of what the strings
    // suggest. For example, "true" for sound ends with the knob at 43, the SwitchOff picture and
    // setSP "IsAudio,false".
    const Case cases[] = {
        {"true", "true", false, false},
        {"", "", true, true},
        {"false", "True", true, true},  // only exactly "true" means off
        {"true", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answers \"" + c.sound + "\", \"" + c.shake + "\"");
        // A StepRun keeps the game alive after the script, since the checks below read the live
        // SettingPanel.
        StepRun run;
        ASSERT_TRUE(run.Run(Answers(c.sound, c.shake) + levels.Header() +
                            "start\nadvance 0.1\ninspect AudioToggle/Background\nadvance 0.15\n"
                            "inspect AudioToggle/Checkmark\ninspect AudioToggle/Background\n"
                            "inspect ShakeToggle/Checkmark\ninspect ShakeToggle/Background\n"));
        const RunResult r = run.Result();
        const auto knobs = r.Inspects("Checkmark");
        // Inspects matches the object's own name, not its path, so both switches share one list in
        // script order: sound at 0.1 s, then sound and shake at 0.25 s.
        const auto backgrounds = r.Inspects("Background");
        ASSERT_EQ(knobs.size(), 2u);
        ASSERT_EQ(backgrounds.size(), 3u);
        EXPECT_EQ(backgrounds[0]["sprite"], "UI/SwitchOn") << "the picture changes when the slide ends";
        EXPECT_EQ(KnobX(knobs[0]), c.soundOn ? -56 : 43);
        EXPECT_EQ(backgrounds[1]["sprite"], c.soundOn ? "UI/SwitchOn" : "UI/SwitchOff");
        EXPECT_EQ(KnobX(knobs[1]), c.shakeOn ? -56 : 43);
        EXPECT_EQ(backgrounds[2]["sprite"], c.shakeOn ? "UI/SwitchOn" : "UI/SwitchOff");
        EXPECT_EQ(Args(r, "getSP"), (std::vector<std::string>{"IsAudio,false", "IsShanke,false"}));
        // Each switch reports its state once at start, even when that is simply on. Here "true"
        // means on, the opposite of the getSP reply.
        EXPECT_EQ(Args(r, "setSP"), (std::vector<std::string>{c.soundOn ? "IsAudio,true" : "IsAudio,false",
                                                              c.shakeOn ? "IsShanke,true" : "IsShanke,false"}));
        EXPECT_EQ(r.Logs(c.soundOn ? "IsAudio1" : "IsAudio2").size(), 1u);
        const game::SettingPanel* panel = game::SettingPanel::instance.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isShake, c.shakeOn);
        ASSERT_NE(panel->audioSource.Get(), nullptr);
        EXPECT_EQ(panel->audioSource->enabled, c.soundOn);
    }
}

// A move from pillar 0 onto pillar 1 lands two rings, each with a sound and a vibration request.
TEST_F(SettingsScenario, SoundAndVibrationFollowTheSwitches) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // The empty reply leaves a switch on and "true" turns it off.
        const std::string answer = on ? "" : "true";
        const auto r = RunScript(Answers(answer, answer) + levels.Play() + "tap 0\nadvance 0.5\ntap 1\nadvance 1\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.Host("Vibrate").size(), on ? 2u : 0u);
        for (const auto& e : r.Host("Vibrate")) EXPECT_EQ(e["arg"], "30");
        // The start button's click may come before the switch is read; the board's sounds follow it.
        EXPECT_EQ(r.Sounds(0).size(), on ? 2u : 0u) << "landings";
        // One lift raises both rings together, so it sounds once while the landings sound twice.
        EXPECT_EQ(r.Sounds(game::GameManager::kLiftSound).size(), on ? 1u : 0u) << "the lift";
    }
}

TEST_F(SettingsScenario, TappingASwitchSlidesItThenRunsItsAction) {
    // The first look comes 0.09 s into the slide and the second at 0.24 s, after it has ended.
    // Halfway between -56 and 43 is -6.5, and the picture must still be the old one there.
    const auto r = RunScript(levels.Header() + "start\n" + kOpen +
                             "click AudioToggle\nadvance 0.09\ninspect AudioToggle/Checkmark\ninspect AudioToggle/Background\n"
                             "advance 0.15\ninspect AudioToggle/Checkmark\ninspect AudioToggle/Background\n"
                             "click AudioToggle\nadvance 0.25\ninspect AudioToggle/Checkmark\ninspect AudioToggle/Background\n");
    ASSERT_EQ(r.status, 0);
    const auto knobs = r.Inspects("Checkmark");
    const auto backgrounds = r.Inspects("Background");
    ASSERT_EQ(knobs.size(), 3u);
    EXPECT_NEAR(KnobX(knobs[0]), -6.5, 5) << "halfway, at an even pace";
    EXPECT_EQ(backgrounds[0]["sprite"], "UI/SwitchOn");
    EXPECT_EQ(KnobX(knobs[1]), 43);
    EXPECT_EQ(backgrounds[1]["sprite"], "UI/SwitchOff");
    EXPECT_EQ(KnobX(knobs[2]), -56);
    EXPECT_EQ(backgrounds[2]["sprite"], "UI/SwitchOn");
    // The first two entries come from the start of the game; only the last two belong to the taps.
    // In the same way, one of the two "IsAudio1" logs is from the start.
    EXPECT_EQ(Args(r, "setSP"), (std::vector<std::string>{"IsAudio,true", "IsShanke,true", "IsAudio,false", "IsAudio,true"}));
    EXPECT_EQ(r.Logs("IsAudio2").size(), 1u);
    EXPECT_EQ(r.Logs("IsAudio1").size(), 2u);
}

// The state reads on the row as well as on the track: the word on the track and the speaker muted
// while sound is off, back once it is on again.
TEST_F(SettingsScenario, TheSoundRowShowsTheStateInWordAndIcon) {
    // Used three times in the script, so index 0 is before any tap, 1 after switching off and 2
    // after switching back on.
    const std::string look = "inspect AudioToggle/State\ninspect AudioToggleRow/Icon\n";
    const auto r = RunScript(levels.Header() + "start\n" + kOpen + look + "click AudioToggle\nadvance 0.3\n" + look +
                             "click AudioToggle\nadvance 0.3\n" + look);
    ASSERT_EQ(r.status, 0);
    const auto words = r.Inspects("State");
    const auto icons = r.Inspects("Icon");
    ASSERT_EQ(words.size(), 3u);
    ASSERT_EQ(icons.size(), 3u);
    const char* expected[][2] = {{"ON", "Icon/sound"}, {"OFF", "Icon/soundOff"}, {"ON", "Icon/sound"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(words[i]["text"], expected[i][0]) << i;
        EXPECT_EQ(icons[i]["sprite"], expected[i][1]) << i;
    }
}

TEST_F(SettingsScenario, TwoQuickTapsEachRunTheirOwnActionInOrder) {
    StepRun run;
    // The second tap lands 0.05 s into the first slide, while the knob is still moving. The 0.4 s
    // wait leaves time for both actions.
    ASSERT_TRUE(run.Run(levels.Header() + "start\n" + kOpen +
                        "click ShakeToggle\nadvance 0.05\nclick ShakeToggle\nadvance 0.4\ninspect ShakeToggle/Checkmark\n"));
    const RunResult r = run.Result();
    EXPECT_EQ(Args(r, "setSP"), (std::vector<std::string>{"IsAudio,true", "IsShanke,true", "IsShanke,false", "IsShanke,true"}));
    const auto setSP = r.Host("setSP");
    // Entries 2 and 3 are the off and on reports of the taps; the strict comparison rejects both
    // running at the same moment.
    EXPECT_LT(setSP[2]["t"].get<double>(), setSP[3]["t"].get<double>());
    EXPECT_EQ(KnobX(r.Inspects("Checkmark")[0]), -56);
    EXPECT_TRUE(game::SettingPanel::instance->isShake);
}

TEST_F(SettingsScenario, CloseButtonShrinksThePanel) {
    // The scales are compared exactly, so each wait must outlast its animation: 0.3 s for opening,
    // 0.25 s for closing. The closed panel can still be inspected, at scale zero.
    const auto r = RunScript(levels.Header() + "start\n" + kOpen + "inspect settingPanel\nclick closerBtn\nadvance 0.25\n"
                                                                   "inspect settingPanel\n");
    ASSERT_EQ(r.status, 0);
    const auto panel = r.Inspects("settingPanel");
    EXPECT_EQ(panel[0]["scale"], json::parse("[1.0,1.0,1.0]"));
    EXPECT_EQ(panel[1]["scale"], json::parse("[0.0,0.0,0.0]"));
}

}  // namespace
