#pragma once
#include <optional>
#include <vector>

#include "game/core/LevelSolver.h"

namespace game {

// What one tutorial level teaches: the moves of its lesson, in order, on the level's own board.
// The one tutorial guide reads everything level-specific from here: where its hand points at each
// step, when the step counter runs, when the lesson is over and which board the lesson expects.
//
// The step counter (`number` of the guide) runs 0, 1, 2, ... through a lesson of K moves: 0 while the
// first move is taught; 2m-1 once move m-1 is made (the hand already waits on the next pick); 2m
// once move m's rings are lifted. A lesson of one move never counts.
struct GuideLesson {
    int level = 0;                 // the level it teaches, from 1
    std::vector<PourMove> moves;   // pillars by their place on the board, 0 the leftmost

    // The lesson of a level, nullptr for a level without one.
    static const GuideLesson* ForLevel(int level);
    // The highest level with a lesson.
    static int LastLevel();

    // Where the hand goes when the guide is shown or rings are dropped back (pick), and when rings
    // are lifted (drop), by step; nullopt: it stays where it is.
    std::optional<int> PickPillar(int number) const;
    std::optional<int> DropPillar(int number) const;

    // Whether the step counter runs (and is logged): lessons of more than one move.
    bool CountsSteps() const { return moves.size() > 1; }
    // The step a lift turns `number` into.
    int StepAfterLift(int number) const;
    // Whether a move that brings the counter to `number` ends the lesson.
    bool EndsAt(int number) const;
    // The ring counts after the first `movesMade` moves of the lesson, from the level's start.
    std::vector<int> ExpectedCounts(const PourPuzzle& level, int movesMade) const;
};

}  // namespace game
