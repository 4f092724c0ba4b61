#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/EventTrigger.h"

namespace engine {

class Scene;
class Camera;

// A raw pointer event at virtual screen pixels (origin top left).
struct PointerInput {
    enum class Type { Press, Release, Move } type;
    glm::vec2 screen;
};

// Turns queued pointer events into clicks. A press picks the handler under the pointer: the topmost
// active UI raycast target (later siblings and higher canvases on top) and, if no UI element is there,
// the nearest collider hit by the main camera's ray; the handler is the nearest object at or above
// the hit carrying a Button or an EventTrigger that handles clicks. A release over the same handler
// clicks it. The press's other events (PointerDown, BeginDrag, Drag, EndDrag, PointerUp) go to the
// nearest object at or above the hit whose EventTrigger listens to any of them, until the release.
// When that object is another than the pressed handler and listens to drags, a pointer that moves
// farther than kClickSlop from the press turns the press into that object's drag: the release then
// clicks nothing.
class EventSystem {
public:
    static constexpr float kClickSlop = 0.015f;  // of the screen's height (about 29 px of 1920)

    explicit EventSystem(Scene& scene) : scene_(scene) {}

    void Queue(PointerInput input) { queued_.push_back(input); }
    // Delivers everything queued (called by the scene at the start of a frame).
    void ProcessInput();

    // The camera used for rays: the first active Camera found (kept while it stays active), unless
    // one was set.
    void SetMainCamera(Camera* camera);
    Camera* mainCamera() const;

    // Converts between screen pixels and canvas units (origin at the centre, y up).
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    // Where a pointer would touch the object: a UI element's centre, or the camera's view of a 3D
    // object's collider centre (its position when it has none); nullopt when off camera.
    std::optional<glm::vec2> ScreenPointOf(GameObject& object) const;

    // What a pointer at this point would hit: the UI element, else the 3D object; none when nothing.
    GameObject* RaycastUI(glm::vec2 screen) const;
    GameObject* Raycast3D(glm::vec2 screen) const;
    // The object that would take a click at this point (see above), or null.
    GameObject* ClickHandlerAt(glm::vec2 screen) const;
    // Pointer-drag listeners (EventTrigger Drag/BeginDrag/EndDrag) receive moves while pressed.
    bool pointerDown() const { return down_; }

private:
    void Press(glm::vec2 screen);
    void Release(glm::vec2 screen);
    void Move(glm::vec2 screen);
    bool DragTakesThePress(glm::vec2 screen) const;
    static GameObject* HandlerFor(GameObject* hit);

    Scene& scene_;
    std::vector<PointerInput> queued_;
    ObjectRef pressed_;
    ObjectRef dragTarget_;
    glm::vec2 pressPos_{0}, lastPos_{0};
    bool down_ = false;
    Ref<Camera> camera_;
    mutable Ref<Camera> foundCamera_;
};

}  // namespace engine
