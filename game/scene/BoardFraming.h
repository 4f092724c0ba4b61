#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/scene/BoardFrame.h"

namespace game {

class GamePillars;

// On the board camera: whenever a new board comes into play, the camera glides to that board's
// frame (BoardFrame). The tutorial hands follow their pillars on screen, so the tutorial boards are
// framed like every other.
class BoardFraming : public engine::Component {
public:
    static constexpr float kGlide = 0.4f;  // seconds

    // The frame of a board: its pillars as they stand under their holder.
    static CameraPose PoseFor(const std::vector<engine::Ref<GamePillars>>& board);
    static std::vector<FramedPillar> Describe(const std::vector<engine::Ref<GamePillars>>& board);

    void Update() override;

private:
    std::vector<engine::Ref<GamePillars>> framed_;
    bool placed_ = false;
};

}  // namespace game
