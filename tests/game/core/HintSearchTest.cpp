#include "game/core/HintSearch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/HintOffer.h"
#include "game/core/LevelData.h"

namespace game {
namespace {

using Status = HintSearch::Status;

std::vector<PourPuzzle> ShippedPuzzles() {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/levelConfig1030.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<PourPuzzle> puzzles;
    for (const Leves& level : nlohmann::json::parse(text.str()).get<LevelData>().levels)
        puzzles.push_back(PourPuzzle::FromLevel(level));
    return puzzles;
}

TEST(HintSearch, AnswersEachKindOfBoard) {
    struct Case {
        const char* name;
        PourPuzzle board;
        Status status;
        int movesToWin;
    };
    const Case cases[] = {
        {"won already", {{2, 2}, {0, 2}, {0, 2}}, Status::Won, 0},
        {"one pour", {{2, 2}, {0, 2}, {2, 0}}, Status::Found, 1},
        // Every pour carries both rings, so the lone target of 1 is never met.
        {"dead end", {{2, 2, 2}, {0, 1, 0}, {0, 0, 2}}, Status::NoSolution, -1},
        {"a single ring", {{1, 1}, {0, 1}, {1, 0}}, Status::Found, 1},
        {"nothing can move", {{1, 1}, {0, 2}, {0, 1}}, Status::NoSolution, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintSearch search;
        EXPECT_EQ(search.Run(c.board, c.board.start), c.status);
        if (c.movesToWin >= 0) {
            EXPECT_EQ(search.movesToWin(), c.movesToWin);
        }
        EXPECT_EQ(search.move().has_value(), c.status == Status::Found);
    }
}

// From the start of every shipped level, and from the board after each hinted move: the hint is a
// legal move, the solution it starts is as short as the full solver's, and following hint after
// hint wins in exactly that many moves.
TEST(HintSearch, FollowingTheHintsWinsEveryShippedLevelInTheFewestMoves) {
    LevelSolver solver;
    HintSearch search;
    const std::vector<PourPuzzle> puzzles = ShippedPuzzles();
    ASSERT_FALSE(puzzles.empty());
    for (size_t i = 0; i < puzzles.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const PourPuzzle& puzzle = puzzles[i];
        const int optimal = solver.Solve(puzzle).optimalMoves;
        std::vector<int> counts = puzzle.start;
        for (int left = optimal; left > 0; --left) {
            ASSERT_EQ(search.Run(puzzle, counts), Status::Found);
            EXPECT_EQ(search.movesToWin(), left);
            ASSERT_GT(LevelSolver::Pour(puzzle, counts, *search.move()), 0) << "the hint is a legal move";
        }
        EXPECT_TRUE(LevelSolver::IsWon(puzzle, counts));
    }
}

// Sliced or not, the answer is the same; a search past its bound says so instead of answering.
TEST(HintSearch, SlicesGiveTheSameAnswerAndTheBoundStopsTheSearch) {
    const PourPuzzle board{{10, 2, 2, 6, 3}, {2, 0, 0, 0, 3}, {10, 0, 0, 0, 0}};
    HintSearch whole;
    ASSERT_EQ(whole.Run(board, board.start), Status::Found);
    ASSERT_GT(whole.states(), 3);

    HintSearch sliced;
    sliced.Begin(board, board.start);
    int slices = 0;
    while (sliced.Step(1) == Status::Searching) ++slices;
    EXPECT_EQ(sliced.status(), Status::Found);
    EXPECT_GT(slices, 1);
    EXPECT_EQ(sliced.move(), whole.move());
    EXPECT_EQ(sliced.movesToWin(), whole.movesToWin());

    HintSearch bounded;
    EXPECT_EQ(bounded.Run(board, board.start, 2), Status::TooLarge);
    EXPECT_FALSE(bounded.move().has_value());
}

// Boards its states cannot hold get no answer, and no exception on the frame loop.
TEST(HintSearch, GivesUpOnBoardsItCannotHold) {
    const PourPuzzle cases[] = {
        {std::vector<int>(9, 2), std::vector<int>(9, 0), {2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{2, 2}, {0}, {1, 1}},
        {{2, 2}, {0, 1}, {1, 256}},
        {{2, 2}, {0, 1}, {1, -1}},
    };
    for (const PourPuzzle& board : cases) {
        HintSearch search;
        EXPECT_EQ(search.Run(board, board.start), Status::TooLarge);
        EXPECT_FALSE(search.move().has_value());
    }
}

// One free hint per level, then one hint per video; a video answer pays only the one request it
// answers.
TEST(HintOffer, AVideoPaysOnceAndOnlyWhenAsked) {
    struct Case {
        const char* name;
        int requests;                       // hints asked for before the answers (the first is free)
        std::vector<std::string> answers;
        std::vector<HintOffer::Answer> expected;
    };
    using A = HintOffer::Answer;
    const Case cases[] = {
        {"a suss never asked for", 1, {"suss"}, {A::Unasked}},
        {"one request, two suss", 2, {"suss", "suss"}, {A::Pay, A::Unasked}},
        {"asked twice while waiting, still one pay", 3, {"suss", "suss"}, {A::Pay, A::Unasked}},
        {"a failure ends the request", 2, {"false", "suss"}, {A::Failed, A::Unasked}},
        {"not ready ends it too", 2, {"loading", "suss"}, {A::NotReady, A::Unasked}},
        {"unexpected statuses retry twice", 2, {"x", "y", "z"}, {A::Retry, A::Retry, A::GiveUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintOffer offer;
        EXPECT_EQ(offer.Request(), HintOffer::Ask::Free);
        for (int i = 1; i < c.requests; ++i) EXPECT_EQ(offer.Request(), HintOffer::Ask::Video);
        std::vector<A> seen;
        for (const std::string& answer : c.answers) seen.push_back(offer.VideoAnswer(answer));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(HintOffer, APaidVideoResetsTheRetriesAndANewLevelGivesAFreeHintAgain) {
    HintOffer offer;
    offer.Request();
    offer.Request();
    offer.VideoAnswer("x");
    offer.VideoAnswer("y");
    offer.Request();
    EXPECT_EQ(offer.VideoAnswer("suss"), HintOffer::Answer::Pay);
    offer.Request();
    EXPECT_EQ(offer.VideoAnswer("x"), HintOffer::Answer::Retry) << "two retries again after a paid video";
    EXPECT_EQ(offer.Request(), HintOffer::Ask::Video);
    offer.NewLevel();
    EXPECT_EQ(offer.Request(), HintOffer::Ask::Free);
}

}  // namespace
}  // namespace game
