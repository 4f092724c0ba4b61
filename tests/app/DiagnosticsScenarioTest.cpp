// The developer diagnostics scene, driven through the scenario runner.
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/LevelFixture.h"

using nlohmann::json;
using testing_runner::RunDiagnosticsScript;

namespace {

// The click must reach the host exactly once: the size is asserted first, so a double call fails
// and the index below stays in range.
TEST(DiagnosticsScenario, FirstButtonCallsTheActivitysTest) {
    const auto r = RunDiagnosticsScript("start\nclick activityTestBtn\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.Host("test").size(), 1u);
    EXPECT_EQ(r.Host("test")[0]["arg"], "啊 这");
    EXPECT_EQ(r.Host("test")[0]["class"], "activity");
}

// The click makes the first test2 call, on the activity, and the scripted callback makes the
// second, on the diagnostic class, whose answer ends up in text2.
TEST(DiagnosticsScenario, AnswerOfTheDiagnosticClassIsShown) {
    struct Case {
        std::string name, answerLine, label;
        // Compared for equality with whether an error was logged, so false demands that the run
        // logs no error at all.
        bool errorLine;
    };
    // A JSON answer shows its ret member, so 42 gives "42" wherever it stands among the members. A
    // null answer shows a fixed message without an error, and text that does not parse is shown as
    // it is, with an error logged.
    const Case cases[] = {
        {"ret 0", "answer test2 res {\"ret\":0,\"msg\":\"ok\",\"result\":\"r\",\"severTime\":17}\n", "0", false},
        {"another ret, members in another order", "answer test2 res {\"severTime\":1,\"ret\":42}\n", "42", false},
        {"no answer at all", "nullanswer test2\n", "Async失败 异步传值为空", false},
        {"an answer that is not JSON", "answer test2 res busy\n", "busy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer line goes before start so that it is in place before anything asks for it.
        // The callback passes x, which differs from the expected res, so forwarding the parameter
        // would be noticed.
        const auto r = RunDiagnosticsScript(c.answerLine + "start\nclick activityTest2Btn\ncallback AndroidInterface test2 x\n"
                                                           "advance 0.05\ninspect text2\n");
        ASSERT_EQ(r.status, 0);
        const auto calls = r.Host("test2");
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0]["class"], "activity");
        EXPECT_EQ(calls[0]["arg"], "res");
        EXPECT_EQ(calls[1]["class"], "com.tarvel.zentra.Zentra2Android");
        EXPECT_EQ(calls[1]["arg"], "res") << "the fixed text, whatever the Android side passed";
        EXPECT_EQ(r.Inspects("text2")[0]["text"], c.label);
        const auto logs = r.Events("log");
        EXPECT_EQ(std::any_of(logs.begin(), logs.end(), [](const json& e) { return e["level"] == "error"; }), c.errorLine);
    }
}

TEST(DiagnosticsScenario, InterstitialIsPreparedAtOnceAndShownTwoSecondsLater) {
    // Advancing 2.5 seconds takes the run past the two-second delay, so the closed callback
    // arrives after the interstitial was shown.
    const auto r = RunDiagnosticsScript("start\nclick test\nadvance 2.5\ncallback test InterstitialCallback closed\nadvance 0.05\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.Host("initInterstitial").size(), 1u);
    EXPECT_EQ(r.Host("initInterstitial")[0]["arg"], "test");
    ASSERT_EQ(r.Host("showInterstitial").size(), 1u);
    EXPECT_EQ(r.Host("showInterstitial")[0]["arg"], "");
    // The delay is the difference of two trace times, so the time spent before the click does not
    // matter.
    EXPECT_NEAR(r.Host("showInterstitial")[0]["t"].get<double>() - r.Host("initInterstitial")[0]["t"].get<double>(), 2.0, 0.02);
    EXPECT_EQ(r.Logs("closed测试回复").size(), 1u);
}

TEST(DiagnosticsScenario, BackKeyCallsTheHostWithNoArgument) {
    const auto r = RunDiagnosticsScript("start\ncallback test onBackPressed 1\nadvance 0.05\n");
    ASSERT_EQ(r.status, 0);
    // Log lines and the host call go into one list in trace order, so a single comparison proves
    // that the call falls between the two lines and that nothing else was logged.
    std::vector<std::string> seen;
    for (const auto& e : r.trace) {
        if (e["ev"] == "log") seen.push_back(e["text"]);
        if (e["ev"] == "host" && e["msg"] == "onBackPressed") {
            // No argument is traced as null, unlike showInterstitial above, whose argument is an
            // empty string.
            EXPECT_EQ(e["arg"], nullptr);
            EXPECT_FALSE(e.contains("class")) << "a static call on the host class";
            seen.push_back("<onBackPressed>");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"调用到了我，啦啦啦~~~~~", "<onBackPressed>", "走到这里，就已经调用安卓的方法了"}));
}

TEST(DiagnosticsScenario, CountdownAndPlanesRunInTheDiagnosticsScene) {
    // The label is read twice, one second apart: 02:46:39 is 9999 seconds left, and the second
    // reading must be 9998.
    const auto r = RunDiagnosticsScript("start\nadvance 1\ninspect textRe_2\nadvance 1\ninspect textRe_2\n"
                                        "click judgePlane7Btn\ninspect planeMid\ninspect planeUp\ndump\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.Dump()["shop"], json::array()) << "no skin catalogue here";
    EXPECT_EQ(r.Inspects("textRe_2")[0]["text"], "02:46:39");
    EXPECT_EQ(r.Inspects("textRe_2")[1]["text"], "02:46:38");
    EXPECT_EQ(r.Inspects("planeMid")[0]["active"], false);
    EXPECT_EQ(r.Inspects("planeUp")[0]["active"], true);
}

// Every button of the diagnostics screen says what it does and lies wholly on the screen.
TEST(DiagnosticsScenario, EveryButtonHasACaptionAndStaysOnTheScreen) {
    // The runner is built here by hand because the test walks the live scene after the script has
    // ended.
    runner::ScenarioRunner::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.diagnostics = true;
    std::ostringstream out;
    runner::ScenarioRunner run(options, out);
    std::istringstream script("start\nadvance 0.1\n");
    ASSERT_EQ(run.Run(script), 0);
    int buttons = 0;
    run.session().scene().ForEachShown([&](engine::GameObject& o) {
        if (!o.GetComponent<engine::Button>()) return;
        ++buttons;
        SCOPED_TRACE(o.name());
        std::string caption;
        // Only direct children are searched, so a caption nested deeper would count as missing.
        for (int c = 0; c < o.childCount(); ++c)
            if (const auto* text = o.GetChild(c)->GetComponent<engine::Text>()) caption += text->text;
        EXPECT_FALSE(caption.empty()) << "no caption";
        // x and y are the left and bottom edges, z and w the right and top ones, on a 1080 by 1920
        // canvas. A button 200 wide centred at x 450 would end at 550 and fail.
        const glm::vec4 rect = o.GetComponent<engine::RectTransform>()->CanvasRect();  // centre origin, y up
        EXPECT_GE(rect.x, -540.0f);
        EXPECT_LE(rect.z, 540.0f);
        EXPECT_GE(rect.y, -960.0f);
        EXPECT_LE(rect.w, 960.0f);
    });
    // Without this count the test would pass on a scene with no buttons, since the checks above
    // run only for buttons found.
    EXPECT_GE(buttons, 2) << "the two raw buttons at least";
}

TEST(DiagnosticsScenario, TheGameSceneHasNoDiagnostics) {
    testing_runner::LevelFixture levels(testing_runner::LevelFixture::Repeat(2));
    // Each name gets a run of its own, so the status answers for that object alone; inspecting an
    // object that is not there ends the script with status 1.
    for (const char* name : {"AndroidInterface", "test", "textRe_2"}) {
        const auto r = testing_runner::RunScript(levels.Header() + "start\ninspect " + std::string(name) + "\n");
        EXPECT_EQ(r.status, 1) << name;
    }
}

}  // namespace
