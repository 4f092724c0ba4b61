#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace platform::desktop {

// Where the keyboard's shortcuts press: the screen point (virtual pixels, origin top left) of a
// pillar of the board in play, or of any scene object, exactly as a scripted tap or click finds it.
class BoardPoints {
public:
    // Pillar `index` (0-based, board order); nullopt when the board has no such pillar.
    static std::optional<glm::vec2> Pillar(engine::Scene& scene, int index);
    // A UI element's centre, or a 3D object's collider centre seen by the main camera.
    static std::optional<glm::vec2> Object(engine::Scene& scene, engine::GameObject& object);
};

}  // namespace platform::desktop
