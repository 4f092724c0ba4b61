// Every rewarded video pays once, and only when the game asked for it: a host that answers "suss"
// unasked, twice, or after the offer has closed pays nothing, and each refused answer is one line.
#include <gtest/gtest.h>

#include <map>

#include "game/shop/ItemRoot.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::RunResult;
using testing_runner::RunScript;

namespace {

std::string WinAndWait(double after) {
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

// The first-run catalogue with video skin 4 offered (its unlock button shows in the shop).
std::string CatalogueOfferingSkin4() {
    game::ItemRoot root;
    for (int i = 0; i < 18; ++i) root.itemList.push_back(i == 0 ? game::Items{true, "Selected", 0} : game::Items{false, "Lock", 0});
    root.itemList[4] = {false, "Lock", 1};
    return "store text ItemRoot " + root.ToJson() + "\n";
}

std::string Suss(const std::string& receiver) { return "callback " + receiver + " VideoCallback suss\nadvance 0.1\n"; }

std::string Refusal(const std::string& receiver) {
    return "Rewarded video: \"suss\" for " + receiver + " with no video pending; nothing paid";
}

struct Receiver {
    const char* name;         // the scene object the host answers
    std::string setup;        // after the start screen: brings the offer on screen
    const char* ask;          // the press that asks for the video
    const char* paidLine;     // the log line each payment writes
    bool staysAfterPaying;    // still active after a payment, so a second answer reaches it
};

class RewardOnceScenario : public testing::Test {
protected:
    // Award 40, boost 3; progress 0.25 a level, from 0.9: the first win fills the bar.
    LevelFixture levels{LevelFixture::Repeat(4, 40, 3, 0.25)};

    std::vector<Receiver> Receivers() const {
        const std::string stored = "store int Level 1\nstore int Gold 500\n";
        return {
            {"adPanel", stored + levels.Play() + WinAndWait(1), "click adPanel", "回调成功", false},
            {"GamePanel", stored + levels.Play() + "click RetryBtn\nadvance 0.6\n", "click gotoBtn", "执行跳关", true},
            {"victoryPanel", stored + "store float process 0.9\n" + levels.Play() + WinAndWait(0.6), "click playVideoBtn",
             "skins", true},
            {"ShopItem_4", stored + CatalogueOfferingSkin4() + levels.Play() + "click ShopBtn\nadvance 0.3\n",
             "click ShopItem_4/unLockBtn", "skinv", true},
            {"addCoinBtn", stored + levels.Play() + "click ShopBtn\nadvance 0.3\n", "click addCoinBtn", "coins", true},
        };
    }
};

TEST_F(RewardOnceScenario, EachReceiverPaysOnePendingRequestOnce) {
    struct Answers {
        const char* name;
        bool asked;
        std::string after;  // statuses before the final "suss"
        size_t paid;
        size_t refused;     // when the receiver is still there to refuse
    };
    const Answers answers[] = {
        {"never asked", false, "", 0, 1},
        {"asked once, answered twice", true, "SUSS", 1, 1},
        {"asked, failed, then paid", true, "false", 1, 0},
    };
    for (const Receiver& rec : Receivers()) {
        for (const Answers& a : answers) {
            SCOPED_TRACE(std::string(rec.name) + ": " + a.name);
            std::string script = rec.setup + (a.asked ? std::string(rec.ask) + "\n" : "");
            if (a.after == "false") script += "callback " + std::string(rec.name) + " VideoCallback false\nadvance 0.1\n";
            script += Suss(rec.name);
            if (a.after == "SUSS") script += Suss(rec.name);
            const RunResult r = RunScript(script + "dump\n");
            ASSERT_EQ(r.status, 0) << r.trace.back().dump();
            EXPECT_EQ(r.Logs(rec.paidLine).size(), a.paid);
            const bool secondReached = a.after != "SUSS" || rec.staysAfterPaying;
            EXPECT_EQ(r.Logs(Refusal(rec.name)).size(), secondReached ? a.refused : 0u);
        }
    }
}

// What the unasked answers would have paid, in the player's progress: nothing changes.
TEST_F(RewardOnceScenario, UnaskedAnswersChangeNoProgress) {
    for (const Receiver& rec : Receivers()) {
        SCOPED_TRACE(rec.name);
        const RunResult before = RunScript(rec.setup + "dump\n");
        std::string flood;
        for (int i = 0; i < 60; ++i) flood += "callback " + std::string(rec.name) + " VideoCallback suss\nframes 1\n";
        const RunResult r = RunScript(rec.setup + flood + "advance 4\ndump\n");
        ASSERT_EQ(r.status, 0);
        const auto& was = before.Dump();
        const auto& now = r.Dump();
        EXPECT_EQ(now["store"]["Gold"], was["store"]["Gold"]);
        EXPECT_EQ(now["store"]["Level"], was["store"]["Level"]);
        EXPECT_EQ(now["store"]["ItemRoot"], was["store"]["ItemRoot"]);
        EXPECT_EQ(now["selectedIndex"], was["selectedIndex"]);
    }
}

// A request belongs to the offer it was made for: once that offer is gone, its answer pays nothing.
TEST_F(RewardOnceScenario, AnAnswerAfterTheOfferClosedPaysNothing) {
    const std::string stored = "store int Level 1\nstore int Gold 500\n";
    struct Case {
        const char* name;
        std::string script;
        const char* paidLine;
        std::string refusal;  // the line the late answer gets
    };
    const Case cases[] = {
        // The multiplier asked for, the video failed, continue pressed; at the next victory the
        // late answer arrives.
        {"multiplier of the last victory", stored + levels.Play() + WinAndWait(1) +
             "click adPanel\ncallback adPanel VideoCallback false\nadvance 0.1\nclick continueBtn\nadvance 0.6\n" +
             WinAndWait(1) + Suss("adPanel"),
         "回调成功", Refusal("adPanel")},
        // The skip asked for, then the level won by play: the answer must not skip the next one.
        {"skip of a level already won", stored + levels.Play() + "click RetryBtn\nadvance 0.6\nclick gotoBtn\n" +
             WinAndWait(1) + "click continueBtn\nadvance 0.6\n" + Suss("GamePanel"),
         "执行跳关", Refusal("GamePanel")},
        // The prize video asked for, the offer declined (which goes on to the next level at once).
        {"prize offer declined", stored + "store float process 0.9\n" + levels.Play() + WinAndWait(0.6) +
             "click playVideoBtn\nclick lostBtn\nadvance 0.3\n" + Suss("victoryPanel"),
         "skins", "Host callback VideoCallback dropped: no active object named \"victoryPanel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunScript(c.script + "dump\n");
        ASSERT_EQ(r.status, 0) << r.trace.back().dump();
        EXPECT_TRUE(r.Logs(c.paidLine).empty());
        EXPECT_EQ(r.Logs(c.refusal).size(), 1u);
    }
}

}  // namespace
