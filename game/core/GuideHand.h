#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GamePillars;

// The tutorial's pointing hand, on the hand image of each guide. It points at one pillar of the
// board by its place in the board: every frame it sets its fingertip on the screen point where a
// tap reaches that pillar, so it stays on the pillar however the camera frames the board, at any
// screen shape, and while a new board slides in. The guides choose the pillar; the hand places
// itself.
class GuideHand : public engine::Component {
public:
    // The fingertip relative to the image's centre, in canvas units (y up), for an image of this size.
    static glm::vec2 FingertipOffset(glm::vec2 imageSize);

    // The board the hand teaches on: the one sliding in while a board swap runs, else the one in play.
    static const std::vector<engine::Ref<GamePillars>>& TaughtBoard();

    // The pillar pointed at (its index in the board), -1 for none: the hand then stays where it is.
    int pillar = -1;
    // An interface object pointed at instead of a pillar (a button), while it is set.
    engine::ObjectRef button;

    void Update() override;

    // Each showing of a guide starts the endless pulse afresh.
    static void StartPulse(engine::Component& guide, const engine::ObjectRef& hand);
    // Points the hand at a pillar of the taught board, at once and from then on.
    static void PointAt(const engine::ObjectRef& hand, int pillar);
    // Points the hand at the centre of an interface object, at once and from then on.
    static void PointAtButton(const engine::ObjectRef& hand, const engine::ObjectRef& button);
    // What the hand points at: a pillar of the taught board, else -1.
    static int PillarOf(const engine::ObjectRef& hand);

private:
    void Place();
    // Sets the hand's local position so that its fingertip is on this canvas point.
    void PutFingertipAt(glm::vec2 canvasPoint);
};

}  // namespace game
