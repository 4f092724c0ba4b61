/*
 * Builds the table of pillar positions per board size and checks such a table against the camera.
 * AimedScreenX decides the route: where it returns positions, Plan turns them into world x through
 * the camera; where it is empty, Plan spaces a row evenly. Problems uses the same function, so
 * planned and checked positions share one source of aim.
 */
#include "app/leveltool/LayoutPlanner.h"

#include <cmath>
#include <cstdio>

namespace leveltool {
namespace {

constexpr double kFingertipOffset = 35;  // canvas pixels left of the hand position
// x step between neighbours of a wide row: the widest ring is 0.98 across.
double RowSpacing(int pillars) { return pillars >= 6 ? 1.0 : 1.1; }

// Hand x positions (canvas pixels from the screen centre) of the tutorial guides, per pillar of
// the board they teach: level 1 (2 pillars), level 2 (3 pillars; only the outer two are
// pointed at, the middle pillar sits halfway between), level 3 (4 pillars).
std::vector<double> HandX(int pillars) {
    switch (pillars) {
        case 2: return {-98, 165};
        // The middle value is 41.5, halfway between the two outer hands.
        case 3: return {-215, (-215.0 + 298.0) / 2, 298};
        case 4: return {-300, -84, 149, 369};
        default: return {};
    }
}

float Rounded(double value) { return static_cast<float>(std::round(value * 1000) / 1000); }

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

double Distance(const game::TransformItem& a, const game::TransformItem& b) {
    return std::hypot(a.posx - b.posx, a.posy - b.posy, a.posz - b.posz);
}

}  // namespace

// For two pillars the results are 540 - 98 - 35 = 407 and 540 + 165 - 35 = 670.
std::vector<double> LayoutPlanner::AimedScreenX(int pillars) {
    std::vector<double> screenX;
    for (const double hand : HandX(pillars)) screenX.push_back(BoardCamera::kScreenWidth / 2 + hand - kFingertipOffset);
    return screenX;
}

game::Root LayoutPlanner::Plan() const {
    game::Root layout;
    for (int pillars = kMinPillars; pillars <= kMaxPillars; ++pillars)
        layout.columnCounts.push_back(AimedScreenX(pillars).empty() ? EvenRow(pillars) : AimedRow(pillars));
    return layout;
}

game::ColumnCountsItem LayoutPlanner::AimedRow(int pillars) const {
    game::ColumnCountsItem entry{1, {}};
    // The screen x is converted at y 0 and z 0 because the pillar is placed there; at another
    // depth the same world x could show elsewhere.
    for (const double screenX : AimedScreenX(pillars))
        entry.transform.push_back({Rounded(camera_.WorldXAt(screenX, 0, 0)), 0, 0, 0});
    return entry;
}

game::ColumnCountsItem LayoutPlanner::EvenRow(int pillars) const {
    game::ColumnCountsItem entry{1, {}};
    const double step = RowSpacing(pillars);
    // Centres the row on x 0: five pillars at step 1.1 run from -2.2 to 2.2, six at step 1.0 from
    // -2.5 to 2.5.
    const double first = -step * (pillars - 1) / 2;
    for (int i = 0; i < pillars; ++i) entry.transform.push_back({Rounded(first + step * i), 0, 0, 0});
    return entry;
}

std::vector<std::string> LayoutPlanner::Problems(const game::Root& layout) const {
    std::vector<std::string> problems;
    for (int pillars = kMinPillars; pillars <= kMaxPillars; ++pillars) {
        // Entry 0 belongs to two pillars and entry 4 to six; entries after that are not examined.
        const size_t index = static_cast<size_t>(pillars - kMinPillars);
        if (index >= layout.columnCounts.size()) {
            problems.push_back("no layout entry for " + std::to_string(pillars) + " pillars");
            continue;
        }
        CheckEntry(layout.columnCounts[index], pillars, problems);
    }
    return problems;
}

void LayoutPlanner::CheckEntry(const game::ColumnCountsItem& entry, int pillars,
                               std::vector<std::string>& problems) const {
    const std::string board = std::to_string(pillars) + "-pillar board: ";
    if (entry.columnCount != 1 || static_cast<int>(entry.transform.size()) != pillars) {
        problems.push_back(board + "expected columnCount 1 and " + std::to_string(pillars) + " places");
        // The checks below index both the places and the aimed positions by pillar number, so a
        // wrong count must stop here.
        return;
    }
    const std::vector<double> aimed = AimedScreenX(pillars);
    for (int i = 0; i < pillars; ++i) {
        const game::TransformItem& place = entry.transform[static_cast<size_t>(i)];
        const std::string pillar = board + "pillar " + std::to_string(i) + " ";
        const double screenX = camera_.Project({place.posx, place.posy, place.posz}).x;
        // The camera sits on the centre line, so taking the absolute x tests the outer ring edge
        // of a left-hand pillar against the right screen border.
        const double edge = camera_.Project({std::abs(place.posx) + kRingRadius, place.posy, place.posz}).x;
        if (std::abs(screenX - BoardCamera::kScreenWidth / 2) >= kMaxCentreOffset || edge > BoardCamera::kScreenWidth)
            problems.push_back(pillar + "does not fit on the screen (x " + Fixed(screenX, 0) + ")");
        if (!aimed.empty() && std::abs(screenX - aimed[static_cast<size_t>(i)]) > kAimTolerance)
            problems.push_back(pillar + "shows at x " + Fixed(screenX, 0) + ", the hand points at " +
                               Fixed(aimed[static_cast<size_t>(i)], 0));
        if (!aimed.empty() && place.rotx != 0) problems.push_back(pillar + "must not be tilted");
        // Starting at i + 1 reports each close pair once, under its lower-numbered pillar.
        for (int j = i + 1; j < pillars; ++j)
            if (Distance(place, entry.transform[static_cast<size_t>(j)]) < kMinAxisGap)
                problems.push_back(pillar + "stands closer than " + Fixed(kMinAxisGap, 2) + " to pillar " +
                                   std::to_string(j));
    }
}

}  // namespace leveltool

