#pragma once

namespace engine {
class Scene;
class Resources;
}  // namespace engine

namespace game {

// The developer test screens, in a scene of their own (never part of the game scene): the object
// "AndroidInterface" with its two raw activity buttons and answer label, and the button "test" that
// requests an interstitial and takes the host's back-key call; also the countdown label and the
// background planes with two buttons that switch their arrangement.
void BuildDiagnosticsScene(engine::Scene& scene, engine::Resources& resources);

}  // namespace game
