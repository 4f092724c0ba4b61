/*
 * Computes where pillars and their count badges land on the screen, and moves the camera until
 * they fill the free area. Points go from pillar-local units through OnPillar to board space, then
 * through Project to pixels. FootprintOf turns them into boxes, Footprints settles the badges of
 * the whole board together, Bounds joins everything into one box, and Fit steers the camera by
 * that box. Nothing is stored between calls. CountBadges lays out the live badges with the same
 * PlaceBadges, so a change there alters both the frame and the display.
 */
#include "game/scene/BoardFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "game/scene/BoardCameraPose.h"
#include "game/scene/CountBadges.h"

namespace game {

namespace {
constexpr int kFitRounds = 40;

// Forward and Up are perpendicular unit vectors without an X part: the camera never yaws or rolls,
// so board X maps straight to screen x.
glm::vec3 Forward(const CameraPose& pose) {
    const float p = glm::radians(pose.pitchDegrees);
    return {0, -std::sin(p), std::cos(p)};
}
glm::vec3 Up(const CameraPose& pose) {
    const float p = glm::radians(pose.pitchDegrees);
    return {0, std::cos(p), std::sin(p)};
}
// Depth must be above zero. At the default 40 degrees, a depth of 14.44 gives 960 / (14.44 *
// 0.364), about 183 pixels per unit.
float PixelsPerUnit(const CameraPose& pose, float depth) {
    return (BoardFrame::kScreen.y / 2) / (depth * std::tan(glm::radians(pose.fieldOfViewDegrees) / 2));
}

// A point of the pillar, from pillar-local units to board space.
glm::vec3 OnPillar(const FramedPillar& pillar, glm::vec3 local) {
    // The pillar turns about its foot; a positive tilt leans its top towards +Z, away from the
    // camera.
    const glm::quat tilt = glm::angleAxis(glm::radians(pillar.tiltDegrees), glm::vec3(1, 0, 0));
    return pillar.position + tilt * local;
}

// The first point replaces the box's default corners, which would otherwise drag the screen's
// origin into it. Calls that build one box must share one flag.
void Grow(ScreenBox& box, glm::vec2 p, bool& first) {
    if (first) {
        box.min = box.max = p;
        first = false;
        return;
    }
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
}
}  // namespace

CameraPose BoardFrame::DefaultPose() {
    CameraPose pose;
    pose.position = {camera::kPositionX, camera::kPositionY, camera::kPositionZ};
    pose.pitchDegrees = camera::kPitchDegrees;
    pose.fieldOfViewDegrees = camera::kFieldOfViewDegrees;
    return pose;
}

// Measured along the view axis, not in a straight line, so moving the camera across the view
// leaves it unchanged. Negative behind the camera.
float BoardFrame::Depth(const CameraPose& pose, glm::vec3 world) { return glm::dot(world - pose.position, Forward(pose)); }

glm::vec2 BoardFrame::Project(const CameraPose& pose, glm::vec3 world) {
    const glm::vec3 d = world - pose.position;
    // The floor avoids a division by zero and a mirrored image for points at or behind the camera.
    const float depth = std::max(1e-4f, glm::dot(d, Forward(pose)));
    const float k = PixelsPerUnit(pose, depth);
    return {kScreen.x / 2 + d.x * k, kScreen.y / 2 - glm::dot(d, Up(pose)) * k};
}

glm::vec3 BoardFrame::BadgeAnchor(int capacity) {
    // Rounds up: capacity 5 gives one row and z = -0.67, capacity 6 gives two and z = -0.81.
    const int rows = (capacity + kMarkersPerRow - 1) / kMarkersPerRow;
    return {0, 0, kPlateFront - kMarkerRowStep * (static_cast<float>(rows) - 0.5f)};
}

namespace {
float ColumnTop(const FramedPillar& pillar) {
    const int lifted = std::max(1, std::min(pillar.capacity, pillar.mostRings));
    // Must match rodHeight in BuildPillar, including the 0.1 of rod above the top step.
    const float rodTop = BoardFrame::kHolderY + static_cast<float>(pillar.capacity) * BoardFrame::kRingStep + 0.1f;
    const float stackTop = BoardFrame::kHolderY + static_cast<float>(lifted - 1) * BoardFrame::kRingStep +
                           BoardFrame::kLift + BoardFrame::kRingHalfHeight;
    return std::max(rodTop, stackTop);
}
}  // namespace

bool BoardFrame::ColumnsOverlap(const CameraPose& pose, const FramedPillar& a, const FramedPillar& b, float slack) {
    const float common = std::min(ColumnTop(a), ColumnTop(b));
    for (const float y : {0.0f, common}) {
        const float a0 = Project(pose, OnPillar(a, {-kRingRadius, y, 0})).x, a1 = Project(pose, OnPillar(a, {kRingRadius, y, 0})).x;
        const float b0 = Project(pose, OnPillar(b, {-kRingRadius, y, 0})).x, b1 = Project(pose, OnPillar(b, {kRingRadius, y, 0})).x;
        if (a0 + slack < b1 && b0 + slack < a1) return true;
    }
    return false;
}

BoardFrame::Footprint BoardFrame::FootprintOf(const CameraPose& pose, const FramedPillar& pillar) {
    Footprint print;
    const float top = ColumnTop(pillar);
    bool first = true;
    // The column's outline: as wide as a ring (a round ring's outline shows its width at the axis's
    // depth), as high as from the base's front edge up to the back edge of the top ring.
    for (const float y : {0.0f, top}) {
        for (const float x : {-kRingRadius, kRingRadius}) Grow(print.column, Project(pose, OnPillar(pillar, {x, y, 0})), first);
        for (const float z : {-kRingRadius, kRingRadius}) Grow(print.column, Project(pose, OnPillar(pillar, {0, y, z})), first);
    }
    print.depth = Depth(pose, OnPillar(pillar, {0, 0, 0}));
    const float width = CountBadges::WidestSize(pillar.capacity, pillar.target).x;
    const glm::vec2 anchor = Project(pose, OnPillar(pillar, BadgeAnchor(pillar.capacity)));
    print.badge.min = {anchor.x - width / 2, anchor.y + kBadgeGap};
    print.badge.max = {anchor.x + width / 2, anchor.y + kBadgeGap + kBadgeHeight};
    return print;
}

float BoardFrame::PlaceBadges(std::vector<ScreenBox>& badges) {
    float scale = 1;
    for (size_t a = 0; a < badges.size(); ++a)
        for (size_t b = a + 1; b < badges.size(); ++b) {
            const ScreenBox& p = badges[a];
            const ScreenBox& q = badges[b];
            if (p.max.y <= q.min.y || q.max.y <= p.min.y) continue;  // not side by side
            const float apart = std::abs((p.min.x + p.max.x) / 2 - (q.min.x + q.max.x) / 2);
            const float halves = (p.Width() + q.Width()) / 2;
            // Two badges 150 wide with centres 128 apart need (128 - 8) / 150 = 0.8. The tightest
            // pair sets the scale for the whole board.
            if (halves > 0) scale = std::min(scale, (apart - kBadgeSpacing) / halves);
        }
    // Centres only 100 apart would ask for 0.61; the clamp holds 0.72, the badges stay 108 wide
    // and still overlap, which leaves them to Stagger.
    scale = std::clamp(scale, kMinBadgeScale, 1.0f);
    // Anchors differ a little in height (plates of one or two marker rows): badges that close
    // share one line, the lowest of them.
    float line = badges.empty() ? 0 : badges.front().min.y;
    for (const ScreenBox& badge : badges) line = std::max(line, badge.min.y);
    for (ScreenBox& badge : badges) {
        // Centre and size are read before the corners change, since both derive from them.
        const float centre = (badge.min.x + badge.max.x) / 2;
        const glm::vec2 size = glm::vec2(badge.Width(), badge.Height()) * scale;
        if (line - badge.min.y < kBadgeLineUp) badge.min.y = line;
        badge.min.x = centre - size.x / 2;
        badge.max = {centre + size.x / 2, badge.min.y + size.y};
    }
    Stagger(badges);
    return scale;
}

void BoardFrame::Stagger(std::vector<ScreenBox>& badges) {
    std::vector<size_t> order(badges.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not badges, because callers match badges to pillars by position in the
    // vector.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return badges[a].min.x < badges[b].min.x; });
    for (size_t k = 0; k < order.size(); ++k) {
        ScreenBox& badge = badges[order[k]];
        const float drop = badge.Height() + kBadgeGap;
        // A drop can land on a badge already passed in this sweep, so sweeps repeat until one
        // moves nothing. Badges further left are final and this one only moves down, so the loop
        // ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t j = 0; j < k; ++j)
                if (badge.Overlaps(badges[order[j]])) {
                    badge.min.y += drop;
                    badge.max.y += drop;
                    moved = true;
                }
        }
    }
}

std::vector<BoardFrame::Footprint> BoardFrame::Footprints(const CameraPose& pose, const std::vector<FramedPillar>& pillars) {
    std::vector<Footprint> prints;
    std::vector<ScreenBox> badges;
    for (const FramedPillar& pillar : pillars) {
        prints.push_back(FootprintOf(pose, pillar));
        badges.push_back(prints.back().badge);
    }
    PlaceBadges(badges);
    for (size_t i = 0; i < prints.size(); ++i) prints[i].badge = badges[i];
    return prints;
}

ScreenBox BoardFrame::Bounds(const CameraPose& pose, const std::vector<FramedPillar>& pillars) {
    ScreenBox box;
    bool first = true;
    for (const Footprint& print : Footprints(pose, pillars)) {
        Grow(box, print.column.min, first);
        Grow(box, print.column.max, first);
        Grow(box, print.badge.min, first);
        Grow(box, print.badge.max, first);
    }
    return box;
}

CameraPose BoardFrame::Fit(const std::vector<FramedPillar>& pillars) {
    CameraPose pose = DefaultPose();
    if (pillars.empty()) return pose;
    glm::vec3 centre(0);
    for (const FramedPillar& pillar : pillars) centre += pillar.position;
    centre /= static_cast<float>(pillars.size());
    const float defaultDepth = Depth(pose, centre);
    // The zoom limit is taken from the default pose, not from the current round, so it cannot
    // build up over the rounds.
    const float nearest = defaultDepth / kMaxZoom;
    const glm::vec2 freeCentre{(kFreeLeft + kFreeRight) / 2, (kFreeTop + kFreeBottom) / 2};
    // One step is not enough: badges keep their pixel size at any depth, and pillars nearer or
    // farther than the centre shift by different amounts.
    for (int round = 0; round < kFitRounds; ++round) {
        const ScreenBox box = Bounds(pose, pillars);
        const float depth = Depth(pose, centre);
        const float scale = std::min((kFreeRight - kFreeLeft) / box.Width(), (kFreeBottom - kFreeTop) / box.Height());
        // Closer or farther along the view, so the frame's size matches the free area...
        const float wanted = std::max(nearest, depth / scale);
        // A positive difference moves closer. A box half the free size asks for half the depth,
        // but nearest stops it at 1 / 1.8 of the default.
        pose.position += Forward(pose) * (depth - wanted);
        // ...then across, so its centre sits on the free area's centre.
        const ScreenBox moved = Bounds(pose, pillars);
        const glm::vec2 offset = freeCentre - (moved.min + moved.max) / 2.0f;
        const float k = PixelsPerUnit(pose, Depth(pose, centre));
        // The picture moves against the camera, hence the minus; screen y points down, so raising
        // the camera already lowers the picture and needs none.
        pose.position.x -= offset.x / k;
        pose.position += Up(pose) * (offset.y / k);
    }
    return pose;
}

}  // namespace game
