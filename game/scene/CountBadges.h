#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/scene/BoardFrame.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

class GamePillars;

// A count badge under every pillar, on the canvas below the screens. A pillar with a target shows
// rings held over rings wanted ("3/4"), its state by shape as well as colour: short of the target a
// dark pill with the count alone; met, a green pill with a tick; over, a red box with square
// corners and a cross. A pillar without a target shows rings held over its capacity ("2/4") on a
// light pill with dark figures, so it never reads as a goal. The counts follow the rings on the
// ring holders, whatever moves them. Badges follow their pillars on screen (also while a board
// slides in or out), shrink together where pillars stand close (BoardFrame::PlaceBadges) and never
// take taps, so a tap on a badge reaches the pillar.
class CountBadges : public engine::Component {
public:
    enum class State { Under, Met, Over, Free };
    struct Look {
        State state;
        std::string text;  // "3/4"
        std::string icon;  // sprite of the mark, "" for none
        glm::vec4 color;
        glm::vec4 textColor;
        float cornerRadius;
        glm::vec2 size;    // canvas units, before the board's badge scale
    };

    static constexpr float kHeight = BoardFrame::kBadgeHeight;
    static constexpr float kFontSize = 44;
    static constexpr float kGap = BoardFrame::kBadgeGap;  // canvas units between the pillar's front edge and the badge

    // A pillar with a target (target > 0).
    static Look LookFor(int rings, int target);
    // A pillar without a target: rings over capacity.
    static Look FreeLookFor(int rings, int capacity);
    // The badge a pillar wears now: LookFor with a target, FreeLookFor without.
    static Look LookOf(int rings, int capacity, int target);
    // The largest that badge ever gets on a pillar of that capacity, at full scale.
    static glm::vec2 WidestSize(int capacity, int target);

    void Update() override;

private:
    // Lays the badges out at the end of the frame, after the tweens, so that each stands where its
    // pillar is drawn in that frame, also while a board slides.
    engine::Routine LayoutAtEndOfFrame();
    void Layout();
    struct Badge {
        engine::ObjectRef object;
        engine::Ref<engine::Image> back, mark;
        engine::Ref<engine::Text> label;
    };
    Badge& BadgeAt(size_t index);
    // The pillar's badge anchor, looked up once per pillar (this runs every frame).
    engine::GameObject* AnchorOf(GamePillars& pillar);
    // Shows the badges of one board; returns the next free badge.
    size_t ShowBoard(const std::vector<engine::Ref<GamePillars>>& board, const engine::Camera& camera, size_t used);
    void Show(Badge& badge, const Look& look, glm::vec2 centre, float scale);

    std::vector<Badge> badges_;
    std::vector<std::pair<engine::Ref<GamePillars>, engine::ObjectRef>> anchors_;
};

}  // namespace game
