// The countdown label and the background planes, on a small scene of their own.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/screens/PlaneCtrl.h"
#include "game/screens/aaaaaa.h"
#include "tests/engine/scene/TestScene.h"

namespace {

// The label and the countdown sit on one object, and the countdown gets its label before the first
// frame runs. Each test therefore starts with the label reading "start".
class CountdownTest : public enginetest::TestScene, public testing::Test {
protected:
    CountdownTest() {
        engine::GameObject& holder = scene.CreateObject("Countdown");
        label = &holder.AddComponent<engine::Text>("start");
        countdown = &holder.AddComponent<game::aaaaaa>();
        countdown->textRe_2 = *label;
    }
    engine::Text* label = nullptr;
    game::aaaaaa* countdown = nullptr;
};

// One frame a second: each frame is one step of the countdown.
TEST_F(CountdownTest, CountsTenThousandSecondsDownAndStopsAtZero) {
    // A frame of zero length passes no time, so the label must still hold its first text.
    scene.Tick(0);
    EXPECT_EQ(label->text, "start");
    // Each number is how many further one-second frames to run, so the rows add up: 1 + 1 + 9997 +
    // 1 = 10000. The first text is 9999 seconds, 2 * 3600 + 46 * 60 + 39. The last row runs five
    // frames past the end to show that the count does not go below zero.
    const std::pair<int, const char*> seen[] = {{1, "02:46:39"}, {1, "02:46:38"}, {9997, "00:00:01"}, {1, "00:00:00"},
                                                {5, "00:00:00"}};
    for (const auto& [seconds, text] : seen) {
        Frames(seconds, 1.0);
        EXPECT_EQ(label->text, text);
    }
    EXPECT_EQ(countdown->hString, "00");
    // The sequence has to finish at zero, not keep waiting there.
    EXPECT_EQ(scene.coroutines().RunningCount(), 0);
}

TEST(CountdownCreation, KeepsTheGameRunningInTheBackground) {
    // Uses a scene of its own, because the fixture's constructor already adds a countdown and the
    // default could not be seen.
    enginetest::TestScene test;
    EXPECT_FALSE(test.scene.runInBackground()) << "play pauses in the background by default";
    test.scene.CreateObject("Countdown").AddComponent<game::aaaaaa>();
    EXPECT_TRUE(test.scene.runInBackground());
}

TEST_F(CountdownTest, StartValuesOfZeroAndOfMoreThanTenHours) {
    scene.Tick(0);
    countdown->StopAllCoroutines();  // only the sequences started here run
    // A start value of zero writes nothing, so the label keeps its first text even after three
    // frames.
    countdown->StartCoroutine(countdown->T(0));
    Frames(3, 1.0);
    EXPECT_EQ(label->text, "start");
    // The first text shown is one below the start value: 36001 gives 36000 seconds, exactly ten
    // hours.
    countdown->StartCoroutine(countdown->T(36001));
    Frames(1, 1.0);
    EXPECT_EQ(label->text, "10:00:00");
}

TEST(TwoDigits, PadsBelowTenOnly) {
    EXPECT_EQ(game::aaaaaa::TwoDigits(0), "00");
    EXPECT_EQ(game::aaaaaa::TwoDigits(9), "09");
    EXPECT_EQ(game::aaaaaa::TwoDigits(10), "10");
    EXPECT_EQ(game::aaaaaa::TwoDigits(123), "123");
}

class PlanesTest : public enginetest::TestScene, public testing::Test {
protected:
    // Starts with the middle plane alone showing, so a step that switches the outer planes on is
    // visible.
    PlanesTest() {
        ctrl = &scene.CreateObject("PlaneCtrl").AddComponent<game::PlaneCtrl>();
        ctrl->planeUp = scene.CreateObject("planeUp");
        ctrl->planeMid = scene.CreateObject("planeMid");
        ctrl->planeDown = scene.CreateObject("planeDown");
        ctrl->planeUp->SetActive(false);
        ctrl->planeDown->SetActive(false);
    }
    std::vector<bool> Shown() const {
        return {ctrl->planeUp->activeSelf(), ctrl->planeMid->activeSelf(), ctrl->planeDown->activeSelf()};
    }
    game::PlaneCtrl* ctrl = nullptr;
};

TEST_F(PlanesTest, SevenOrMoreShowsUpperAndLowerBelowShowsTheMiddle) {
    // The shared instance is already set once the component has been added, before any frame has
    // run.
    EXPECT_EQ(game::PlaneCtrl::instance.Get(), ctrl);
    struct Step {
        int i;
        std::vector<bool> upMidDown;
    };
    // The steps run in order on the same planes, so each expectation depends on the ones before
    // it. The 7 switches the outer planes on, and nothing later hides them; that is why the
    // smaller values show all three.
    const Step steps[] = {
        {7, {true, false, true}},
        {6, {true, true, true}},  // the middle comes back; the other two stay
        {9, {true, false, true}},
        {3, {true, true, true}},
        {-1, {true, true, true}},
    };
    for (const Step& s : steps) {
        ctrl->JudgePlane(s.i);
        EXPECT_EQ(Shown(), s.upMidDown) << "JudgePlane(" << s.i << ")";
    }
}

}  // namespace
