/*
 * Checks the pouring rules of a board of pillars: how many rings a pour carries, which pours are
 * legal, when the board is won, what a tap does and how pours are taken back. Most cases start
 * from a fresh Sample(), so one case's pours cannot leak into the next. Room is capacity minus
 * rings and may be negative, because a pillar may start above its capacity. Taps end in the same
 * pours that MakePour makes, and TakeBack undoes pours newest first.
 */
#include "game/core/BoardModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using Kind = BoardModel::TapKind;

// Capacities 5, 3, 4, 2; rings 5, 1, 4, 3 (the last pillar starts above its capacity); targets
// on pillars 1 and 3.
BoardModel Sample() { return BoardModel({5, 3, 4, 2}, {0, 2, 0, 1}, {5, 1, 4, 3}); }

// In Sample() the pillars have room 0, 2, 0 and -1, so only pillar 1 can receive. For {0, 1} the
// smaller of 5 rings and 2 places is 2, giving {3, 3, 4, 3}.
TEST(BoardModelTest, APourCarriesWhatFitsAndARefusedOneChangesNothing) {
    struct Case {
        const char* what;
        PourMove move;
        int carried;
        std::vector<int> after;
    } cases[] = {
        {"only the destination's free room", {0, 1}, 2, {3, 3, 4, 3}},
        {"only the rings the source holds", {1, 0}, 0, {5, 1, 4, 3}},  // pillar 0 is full
        {"a whole small stack", {1, 2}, 0, {5, 1, 4, 3}},              // pillar 2 is full too
        {"from an over-full pillar", {3, 1}, 2, {5, 3, 4, 1}},
        {"onto an over-full pillar", {1, 3}, 0, {5, 1, 4, 3}},
        {"onto itself", {1, 1}, 0, {5, 1, 4, 3}},
        {"no such source", {4, 1}, 0, {5, 1, 4, 3}},
        {"no such destination", {0, -1}, 0, {5, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        BoardModel board = Sample();
        // Asked before MakePour, on the untouched board: the forecast must equal the amount then
        // moved.
        EXPECT_EQ(board.PourSize(c.move), c.carried) << c.what;
        EXPECT_EQ(board.MakePour(c.move), c.carried) << c.what;
        EXPECT_EQ(board.rings(), c.after) << c.what;
        // A refused pour must leave no history entry, or a later TakeBack would undo a move that
        // never happened.
        EXPECT_EQ(board.history().size(), c.carried > 0 ? 1u : 0u) << c.what;
    }

    // The same pair of pillars both ways: pillar 0 has room but no rings, so only the pour out of
    // pillar 1 carries.
    BoardModel emptySource({3, 3}, {}, {0, 1});
    EXPECT_EQ(emptySource.MakePour({0, 1}), 0);
    EXPECT_EQ(emptySource.MakePour({1, 0}), 1);
    EXPECT_EQ(emptySource.rings(), (std::vector<int>{1, 0}));
}

TEST(BoardModelTest, TheRuleItselfIsTheSmallerOfRingsAndRoom) {
    // Room -1 is what an over-full pillar yields, such as 3 rings on capacity 2. The result must
    // stop at 0, not turn negative.
    struct Case {
        int rings, room, carried;
    } cases[] = {{3, 2, 2}, {2, 3, 2}, {3, 3, 3}, {0, 3, 0}, {3, 0, 0}, {3, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BoardModel::RingsPoured(c.rings, c.room), c.carried) << c.rings << " rings, room " << c.room;
}

TEST(BoardModelTest, LegalPoursAreEveryAcceptedMoveInBoardOrder) {
    // The order is part of the result: moves are listed by rising source.
    EXPECT_EQ(Sample().LegalPours(), (std::vector<PourMove>{{0, 1}, {2, 1}, {3, 1}}));
    // Both pillars have room here, but there are no rings to pour.
    EXPECT_TRUE(BoardModel({2, 2}, {}, {0, 0}).LegalPours().empty());
}

TEST(BoardModelTest, WonWhenEveryTargetHoldsExactlyItsTarget) {
    struct Case {
        std::vector<int> target, rings;
        bool won;
    } cases[] = {
        {{2, 0, 1}, {2, 3, 1}, true},
        {{2, 0, 1}, {2, 3, 0}, false},  // a target short
        {{2, 0, 1}, {3, 2, 1}, false},  // a target over: exactly, not at least
        {{0, 0, 0}, {1, 2, 3}, true},   // pillars without a target never stand in the way
    };
    for (const Case& c : cases) {
        const BoardModel board({4, 4, 4}, c.target, c.rings);
        EXPECT_EQ(board.Won(), c.won) << ::testing::PrintToString(c.rings);
    }
}

TEST(BoardModelTest, TheTwoTapGesture) {
    struct Step {
        int pillar;
        Kind kind;
        int carried;
        std::vector<int> after;
        int lifted;  // -1: none
    };
    // Steps of one case share a board, so each tap depends on the lift before it. A refused pour
    // keeps pillar 3 lifted, which lets the next tap pour from it.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"lift and pour", {{0, Kind::Lift, 0, {5, 1, 4, 3}, 0}, {1, Kind::Poured, 2, {3, 3, 4, 3}, -1}}},
        {"lift, refuse, pour elsewhere",
         {{3, Kind::Lift, 0, {5, 1, 4, 3}, 3}, {0, Kind::Refused, 0, {5, 1, 4, 3}, 3},
          {1, Kind::Poured, 2, {5, 3, 4, 1}, -1}}},
        {"drop back", {{2, Kind::Lift, 0, {5, 1, 4, 3}, 2}, {2, Kind::DropBack, 0, {5, 1, 4, 3}, -1}}},
        {"a tap beside the board", {{7, Kind::Nothing, 0, {5, 1, 4, 3}, -1}}},
    };
    for (const Case& c : cases) {
        BoardModel board = Sample();
        for (const Step& step : c.steps) {
            const BoardModel::TapResult tap = board.Tap(step.pillar);
            EXPECT_EQ(tap.kind, step.kind) << c.what << ", tap " << step.pillar;
            EXPECT_EQ(tap.pour.rings, step.carried) << c.what << ", tap " << step.pillar;
            EXPECT_EQ(board.rings(), step.after) << c.what << ", tap " << step.pillar;
            EXPECT_EQ(board.lifted().value_or(-1), step.lifted) << c.what << ", tap " << step.pillar;
        }
    }

    // Tapping an empty pillar lifts nothing, so the next tap starts a new gesture.
    BoardModel empty({3, 3}, {}, {0, 2});
    EXPECT_EQ(empty.Tap(0).kind, Kind::Nothing);
    EXPECT_FALSE(empty.lifted());
}

TEST(BoardModelTest, TakingBackRestoresEveryBoardBackToTheStart) {
    // 8-5-3 into 4 and 4: seven pours, then seven takings back.
    BoardModel board({8, 5, 3}, {4, 4, 0}, {8, 0, 0});
    // The boards run {3,5,0}, {3,2,3}, {6,2,0}, {6,0,2}, {1,5,2}, {1,4,3} and finally {4,4,0},
    // which meets both targets.
    const std::vector<PourMove> solution{{0, 1}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}, {2, 0}};
    std::vector<std::vector<int>> seen{board.rings()};
    for (const PourMove& move : solution) {
        ASSERT_GT(board.MakePour(move), 0);
        seen.push_back(board.rings());
    }
    EXPECT_TRUE(board.Won());
    // seen[i - 1] is the board before pour i, since seen also holds the start. Counting down to 1
    // keeps the unsigned index from wrapping.
    for (size_t i = solution.size(); i > 0; --i) {
        const auto back = board.TakeBack();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->move, solution[i - 1]);
        EXPECT_EQ(board.rings(), seen[i - 1]) << "after taking back pour " << i;
    }
    EXPECT_FALSE(board.TakeBack());
    EXPECT_EQ(board.rings(), (std::vector<int>{8, 0, 0}));
}

TEST(BoardModelTest, TakingBackAPourOntoAnOverFullStartGivesBackExactlyWhatMoved) {
    // The source holds more than its capacity at the start: taking back must not clamp it.
    BoardModel board({2, 4}, {2, 0}, {3, 1});
    // Pillar 1 has room 3, so all three rings move and the board becomes {0, 4}.
    ASSERT_EQ(board.MakePour({0, 1}), 3);
    // Leaves a pillar lifted on purpose: taking back must also end a half-made gesture.
    board.Tap(1);
    ASSERT_TRUE(board.TakeBack());
    EXPECT_EQ(board.rings(), (std::vector<int>{3, 1}));
    EXPECT_FALSE(board.lifted());
}

}  // namespace
}  // namespace game
