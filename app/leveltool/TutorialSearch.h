#pragma once
#include <optional>
#include <vector>

#include "app/leveltool/RatedLevel.h"

namespace leveltool {

// What a tutorial level teaches: its board size and the move lists that must be its only optimal
// solutions (the first is the one the hand shows).
struct Lesson {
    int pillars = 0;
    std::vector<std::vector<game::PourMove>> optimalLists;
    int preferredRings = 0;
};

// Finds the boards of the tutorial levels by exhaustive search over small boards (heights 2 to
// 5). A board qualifies when its optimal solutions are exactly the lesson's lists and its targets
// sit on the pillars the lesson pours onto, and it has no dead end. Among those it prefers boards
// on which a player tapping at random wins soonest (a wrong move costs little), then the fewest
// other winning move lists one move longer than optimal (so a stray first tap does not win almost
// as fast), then
// pours that carry the whole stack, then a ring count near the preferred one, then the lowest
// pillars.
class TutorialSearch {
public:
    static constexpr int kMinHeight = 2;
    static constexpr int kMaxHeight = 5;

    // Level 1: left onto right; level 2: rightmost onto leftmost; level 3: second onto third,
    // then fourth onto first (the two moves touch different pillars, so either order wins).
    static std::vector<Lesson> Lessons();

    std::optional<RatedLevel> Find(const Lesson& lesson, game::LevelSolver& solver) const;

private:
    std::optional<game::Leves> Board(const Lesson& lesson, const std::vector<int>& heights,
                                     const std::vector<int>& start) const;
    bool Qualifies(const Lesson& lesson, const RatedLevel& candidate) const;
    int Score(const Lesson& lesson, const RatedLevel& candidate) const;
};

}  // namespace leveltool
