#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/core/GamePillars.h"

namespace game {

// What framing needs of one pillar: where it stands on the board (board-holder space), its tilt
// about X, its capacity, its target (which picks the look of its count badge), and the most rings
// it can ever hold (the lifted stack's height).
struct FramedPillar {
    glm::vec3 position{0};
    float tiltDegrees = 0;
    int capacity = 1;
    int target = 0;  // 0: none
    int mostRings = 0;
};

// The board camera: pitched down about X, looking along +Z, with a vertical field of view.
struct CameraPose {
    glm::vec3 position{0};
    float pitchDegrees = 20;
    float fieldOfViewDegrees = 40;
};

// A rectangle in virtual screen pixels (1080 x 1920, origin top left, y down).
struct ScreenBox {
    glm::vec2 min{0}, max{0};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Overlaps(const ScreenBox& o, float slack = 0) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
    }
};

// Frames the board per level: the camera keeps its pitch and field of view and moves so that the
// pillars, their tallest lifted stacks and their count badges fill the screen area between the
// HUD on top and the bottom buttons, as large as they fit. Every pillar wears a count badge.
class BoardFrame {
public:
    static constexpr glm::vec2 kScreen{1080, 1920};
    // Free of the HUD: below the gold counter, above the shop and skip buttons, off the edges.
    static constexpr float kFreeLeft = 30, kFreeRight = 1050, kFreeTop = 340, kFreeBottom = 1650;
    static constexpr float kMaxZoom = 1.8f;  // never more than this much larger than the default pose

    // Geometry of the pillar models (pillar-local units), shared with the board assets.
    static constexpr float kBaseRadius = 0.48f;
    static constexpr float kBaseHeight = 0.16f;
    static constexpr float kHolderY = kBaseHeight + 0.15f;  // the bottom ring's centre
    static constexpr float kRingRadius = 0.5f;              // the widest ring of any skin
    static constexpr float kRingHalfHeight = 0.17f;
    static constexpr float kRingStep = GamePillars::kRingStep;
    static constexpr float kLift = GamePillars::kLift;
    static constexpr float kPlateFront = -0.6f;
    static constexpr float kMarkerRowStep = 0.14f;
    static constexpr int kMarkersPerRow = 5;
    // The count badge under the plate, in screen pixels (the canvas is the screen's size).
    static constexpr float kBadgeGap = 10, kBadgeHeight = 62;
    // Badges of close pillars shrink together so that each keeps to its own pillar, but never
    // below this share of their size (the count stays readable on a 540 x 960 phone).
    static constexpr float kMinBadgeScale = 0.72f;
    static constexpr float kBadgeSpacing = 8;  // pixels between neighbouring badges, at least
    static constexpr float kBadgeLineUp = kBadgeHeight / 2;  // anchors this close share one line

    static CameraPose DefaultPose();
    static CameraPose Fit(const std::vector<FramedPillar>& pillars);

    static glm::vec2 Project(const CameraPose& pose, glm::vec3 world);
    // How deep a point lies in front of the camera.
    static float Depth(const CameraPose& pose, glm::vec3 world);

    // Where a pillar shows on screen: its column (base, rod and the tallest lifted stack, as wide
    // as a ring) and its badge at full size, hanging from the badge anchor, as wide as its widest
    // count.
    struct Footprint {
        ScreenBox column;
        ScreenBox badge;
        bool hasBadge = true;
        float depth = 0;
    };
    static Footprint FootprintOf(const CameraPose& pose, const FramedPillar& pillar);
    // Every pillar's footprint, with the badges placed as on screen (see PlaceBadges).
    static std::vector<Footprint> Footprints(const CameraPose& pose, const std::vector<FramedPillar>& pillars);
    // The badges of one board, given at full size and hanging from their anchors: all shrink by
    // one scale (returned) until neighbours side by side keep kBadgeSpacing apart, at most down to
    // kMinBadgeScale; each stays centred under its anchor, and tops within kBadgeLineUp of the
    // lowest line up with it. Should badges still overlap, Stagger settles it.
    static float PlaceBadges(std::vector<ScreenBox>& badges);
    // Badges that would overlap a badge further left drop one badge lower, as often as needed.
    static void Stagger(std::vector<ScreenBox>& badges);
    // Whether two pillars' columns cover each other on screen by more than `slack` pixels: compared
    // at the heights both reach (the columns' edges are straight lines on screen).
    static bool ColumnsOverlap(const CameraPose& pose, const FramedPillar& a, const FramedPillar& b, float slack);
    // Everything the frame must hold, in screen pixels.
    static ScreenBox Bounds(const CameraPose& pose, const std::vector<FramedPillar>& pillars);

    // The badge's anchor, in pillar-local units: the front edge of the marker plate.
    static glm::vec3 BadgeAnchor(int capacity);
};

}  // namespace game
