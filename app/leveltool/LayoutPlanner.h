#pragma once
#include <string>
#include <vector>

#include "app/leveltool/BoardCamera.h"
#include "game/core/LayoutData.h"

namespace leveltool {

// Places the pillars of every board size (2 to 6 pillars) for the fixed camera. Boards of 2, 3
// and 4 pillars stand in one row, at the screen x where the tutorial hands of levels 1 to 3
// point (the fingertip is 35 canvas pixels left of the hand position, which is relative to the
// screen centre). Boards of 5 and 6 pillars stand in one row too, as close as their rings allow:
// a back row would hide its pillars and their count badges behind the front row. The camera
// frames every board from level 4 on, so a wide row is shown as large as it fits.
class LayoutPlanner {
public:
    static constexpr int kMinPillars = 2;
    static constexpr int kMaxPillars = 6;
    static constexpr double kMinAxisGap = 0.95;   // rings are 0.8 wide
    static constexpr double kMaxCentreOffset = 470;  // screen pixels from the centre line
    static constexpr double kRingRadius = 0.4;
    static constexpr double kAimTolerance = 8;    // pixels between a tutorial pillar and its fingertip

    game::Root Plan() const;

    // Every way `layout` misses the board's needs, one line each; empty when it fits.
    std::vector<std::string> Problems(const game::Root& layout) const;

    // Screen x each pillar of a board with `pillars` pillars must show at, or empty when that
    // board size has no tutorial hand aimed at it.
    static std::vector<double> AimedScreenX(int pillars);

private:
    game::ColumnCountsItem AimedRow(int pillars) const;
    game::ColumnCountsItem EvenRow(int pillars) const;
    void CheckEntry(const game::ColumnCountsItem& entry, int pillars, std::vector<std::string>& problems) const;

    BoardCamera camera_;
};

}  // namespace leveltool
