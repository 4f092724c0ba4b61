#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/scene/BoardFrame.h"

namespace game {

class GamePillars;

// On the board camera: whenever a new board comes into play, the camera glides to that board's
// frame (BoardFrame). The tutorial levels keep the fixed pose, because their pointing hands stand
// at fixed screen places made for it.
class BoardFraming : public engine::Component {
public:
    static constexpr int kTutorialLevels = 3;
    static constexpr float kGlide = 0.4f;  // seconds

    // The frame of a board: its pillars as they stand under their holder.
    static CameraPose PoseFor(const std::vector<engine::Ref<GamePillars>>& board, int level);
    static std::vector<FramedPillar> Describe(const std::vector<engine::Ref<GamePillars>>& board);

    void Update() override;

private:
    std::vector<engine::Ref<GamePillars>> framed_;
    bool placed_ = false;
};

}  // namespace game
