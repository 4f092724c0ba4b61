#include "game/core/GuideLesson.h"

namespace game {

namespace {
// Level 1: left onto right. Level 2: right onto left. Level 3: the second pillar onto the third,
// then the fourth onto the first.
const std::vector<GuideLesson>& Lessons() {
    static const std::vector<GuideLesson> kLessons = {
        {1, {{0, 1}}},
        {2, {{2, 0}}},
        {3, {{1, 2}, {3, 0}}},
    };
    return kLessons;
}
}  // namespace

const GuideLesson* GuideLesson::ForLevel(int level) {
    for (const GuideLesson& lesson : Lessons())
        if (lesson.level == level) return &lesson;
    return nullptr;
}

int GuideLesson::LastLevel() { return Lessons().back().level; }

std::optional<int> GuideLesson::PickPillar(int number) const {
    const int k = static_cast<int>(moves.size());
    if (number == 0 && k > 0) return moves[0].from;
    if (number > 0 && number % 2 == 1 && (number + 1) / 2 < k) return moves[static_cast<size_t>((number + 1) / 2)].from;
    return std::nullopt;
}

std::optional<int> GuideLesson::DropPillar(int number) const {
    const int k = static_cast<int>(moves.size());
    if (number < 0 || k == 0) return std::nullopt;
    if (number == 0) return moves[0].to;
    const int next = (number + 1) / 2;  // the lesson move this step waits for
    if (next >= k) return std::nullopt;
    // Right after a move the hand stays on the next pick; once that is lifted it shows where to pour.
    return number % 2 == 1 ? moves[static_cast<size_t>(next)].from : moves[static_cast<size_t>(next)].to;
}

int GuideLesson::StepAfterLift(int number) const {
    const bool waitsForLift = number % 2 == 1 && number < 2 * static_cast<int>(moves.size()) - 1;
    return CountsSteps() && waitsForLift ? number + 1 : number;
}

bool GuideLesson::EndsAt(int number) const { return number >= 2 * (static_cast<int>(moves.size()) - 1); }

std::vector<int> GuideLesson::ExpectedCounts(const PourPuzzle& level, int movesMade) const {
    std::vector<int> counts = level.start;
    for (size_t m = 0; m < moves.size() && static_cast<int>(m) < movesMade; ++m) LevelSolver::Pour(level, counts, moves[m]);
    return counts;
}

}  // namespace game
