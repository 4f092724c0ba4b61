#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/scene/BoardFrame.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

class GamePillars;

// A count badge under every pillar that has a target, on the canvas below the screens: "3/4",
// rings held over rings wanted. Its state shows by shape as well as colour: short of the target a
// dark pill with the count alone; met, a green pill with a tick; over, a red box with square
// corners and a cross. Badges follow their pillars on screen (also while a board slides in or
// out) and never take taps, so a tap on a badge reaches the pillar.
class CountBadges : public engine::Component {
public:
    enum class State { Under, Met, Over };
    struct Look {
        State state;
        std::string text;  // "3/4"
        std::string icon;  // sprite of the mark, "" for none
        glm::vec4 color;
        float cornerRadius;
        glm::vec2 size;    // canvas units
    };

    static constexpr float kHeight = BoardFrame::kBadgeHeight;
    static constexpr float kFontSize = 44;
    static constexpr float kGap = BoardFrame::kBadgeGap;  // canvas units between the pillar's front edge and the badge

    static Look LookFor(int rings, int target);
    // Where the badge of `pillar` sits on the canvas (centre, canvas units), or false when the
    // pillar is off camera.
    static bool PlaceFor(GamePillars& pillar, glm::vec2& centre);
    static bool PlaceAt(engine::GameObject& anchor, const engine::Camera& camera, glm::vec2& centre);

    void Update() override;

private:
    struct Badge {
        engine::ObjectRef object;
        engine::Ref<engine::Image> back, mark;
        engine::Ref<engine::Text> label;
    };
    Badge& BadgeAt(size_t index);
    // The pillar's badge anchor, looked up once per pillar (this runs every frame).
    engine::GameObject* AnchorOf(GamePillars& pillar);
    void Show(Badge& badge, const Look& look, glm::vec2 centre);

    std::vector<Badge> badges_;
    std::vector<std::pair<engine::Ref<GamePillars>, engine::ObjectRef>> anchors_;
};

}  // namespace game
