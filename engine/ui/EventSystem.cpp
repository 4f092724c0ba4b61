/*
 * Turns queued pointer input into button clicks and trigger events, and answers hit tests for
 * screen points. Each press stores up to two targets that later moves and the release work with:
 * the object to be clicked, and the object that hears the press's own events. They are found
 * separately by walking up from the same hit, so they may be one object or two. Hit tests try the
 * UI in canvas units first, then colliders with a camera ray.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Whether the trigger listens to any event of a press: it then follows the pointer until release.
bool HandlesPress(const EventTrigger& t) {
    // PointerClick is left out on purpose of the walk for press listeners: a trigger with only
    // click entries is found by HandlerFor instead.
    for (PointerEventKind kind : {PointerEventKind::PointerDown, PointerEventKind::BeginDrag, PointerEventKind::Drag,
                                  PointerEventKind::EndDrag, PointerEventKind::PointerUp})
        if (t.Handles(kind)) return true;
    return false;
}
}  // namespace

void EventSystem::SetMainCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }

// A camera that was set wins only while its object is active; during the time it is inactive the
// search steps in, and the set camera takes over again once active.
Camera* EventSystem::mainCamera() const {
    if (Camera* c = camera_.Get(); c && c->gameObject().activeInHierarchy()) return c;
    // The search walks the whole scene, and screen points are asked for every frame: the camera found
    // is kept for as long as it stays active.
    if (Camera* c = foundCamera_.Get(); c && c->gameObject().activeInHierarchy()) return c;
    Camera* found = nullptr;
    scene_.ForEachShown([&](GameObject& o) {
        if (!found)
            if (auto* c = o.GetComponent<Camera>()) found = c;
    });
    foundCamera_ = found;
    return found;
}

// Moves the origin to the centre and flips y. On a 1080 x 1920 screen with one pixel per unit, the
// top left pixel (0, 0) becomes (-540, 960).
glm::vec2 EventSystem::ScreenToCanvas(glm::vec2 s) const {
    const glm::vec2 size = scene_.screenSize();
    const float k = 1 / Canvas::PixelsPerUnit(size);
    return {(s.x - size.x / 2) * k, (size.y / 2 - s.y) * k};
}

glm::vec2 EventSystem::CanvasToScreen(glm::vec2 c) const {
    const glm::vec2 size = scene_.screenSize();
    const float k = Canvas::PixelsPerUnit(size);
    return {size.x / 2 + c.x * k, size.y / 2 - c.y * k};
}

std::optional<glm::vec2> EventSystem::ScreenPointOf(GameObject& object) const {
    if (auto* rect = object.GetComponent<RectTransform>()) return CanvasToScreen(rect->CanvasCenter());
    Camera* camera = mainCamera();
    if (!camera) return std::nullopt;
    glm::vec3 point = object.position();
    if (auto* box = object.GetComponent<BoxCollider>()) point = glm::vec3(object.localToWorld() * glm::vec4(box->center, 1));
    return camera->WorldToScreenPoint(point);
}

GameObject* EventSystem::RaycastUI(glm::vec2 screen) const {
    const glm::vec2 p = ScreenToCanvas(screen);
    std::vector<std::pair<int, Canvas*>> canvases;
    scene_.ForEachShown([&](GameObject& o) {
        if (auto* c = o.GetComponent<Canvas>()) canvases.push_back({c->sortingOrder, c});
    });
    // The sort must be stable: canvases of equal order keep the order of the scene walk, and the
    // later one wins the hit.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    GameObject* top = nullptr;
    for (const auto& [order, canvas] : canvases) {
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            // An inactive object hides its whole subtree, so its children are not visited.
            if (!o.activeSelf()) return;
            auto* g = o.GetComponent<Graphic>();
            auto* r = o.GetComponent<RectTransform>();
            if (g && r && g->raycastTarget && r->Contains(p)) top = &o;  // later draws over earlier
            // Children are visited even when the point misses their parent, so a child reaching
            // outside its parent's rectangle can still be hit.
            for (int i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i));
        };
        walk(canvas->gameObject());
    }
    return top;
}

GameObject* EventSystem::Raycast3D(glm::vec2 screen) const {
    Camera* camera = mainCamera();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    scene_.ForEachShown([&](GameObject& o) {
        if (auto* box = o.GetComponent<BoxCollider>())
            if (auto d = box->Raycast(ray); d && *d < bestDistance) {
                bestDistance = *d;
                best = &o;
            }
    });
    return best;
}

GameObject* EventSystem::HandlerFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        // A Button ends the search whatever its state, and comes before a trigger on the same
        // object.
        if (o->GetComponent<Button>()) return o;
        if (auto* t = o->GetComponent<EventTrigger>(); t && t->Handles(PointerEventKind::PointerClick)) return o;
    }
    return nullptr;
}

GameObject* EventSystem::ClickHandlerAt(glm::vec2 screen) const {
    // A UI hit without a handler gives null rather than trying the colliders, so a plain panel
    // blocks the 3D objects behind it.
    if (GameObject* ui = RaycastUI(screen)) return HandlerFor(ui);
    return HandlerFor(Raycast3D(screen));
}

void EventSystem::ProcessInput() {
    // The queue is emptied before delivery, so input queued by a listener waits for the next call
    // and does not disturb this loop.
    std::vector<PointerInput> events = std::move(queued_);
    queued_.clear();
    for (const PointerInput& e : events) {
        switch (e.type) {
            case PointerInput::Type::Press: Press(e.screen); break;
            case PointerInput::Type::Release: Release(e.screen); break;
            case PointerInput::Type::Move: Move(e.screen); break;
        }
    }
}

void EventSystem::Press(glm::vec2 screen) {
    down_ = true;
    pressPos_ = lastPos_ = screen;
    GameObject* hit = RaycastUI(screen);
    if (!hit) hit = Raycast3D(screen);
    GameObject* handler = HandlerFor(hit);
    pressed_ = ObjectRef(handler);
    if (handler)
        if (auto* b = handler->GetComponent<Button>()) b->pressed = true;
    // Press listeners (down, drags, up): the nearest object at or above the hit that has any.
    dragTarget_.Reset();
    for (GameObject* o = hit; o; o = o->parent())
        if (auto* t = o->GetComponent<EventTrigger>(); t && HandlesPress(*t)) {
            dragTarget_ = ObjectRef(o);
            break;
        }
    if (GameObject* d = dragTarget_.Get())
        if (auto* t = d->GetComponent<EventTrigger>()) {
            PointerEventData data{screen, pressPos_, {0, 0}};
            t->Invoke(PointerEventKind::PointerDown, data);
            // The target is looked up again because a PointerDown listener may have changed it.
            // BeginDrag follows at once, without waiting for movement.
            if (GameObject* d2 = dragTarget_.Get())
                if (auto* t2 = d2->GetComponent<EventTrigger>()) t2->Invoke(PointerEventKind::BeginDrag, data);
        }
}

void EventSystem::Move(glm::vec2 screen) {
    const glm::vec2 delta = screen - lastPos_;
    lastPos_ = screen;
    if (!down_) return;
    // This runs before the Drag event goes out. Once the press is dropped, moving back near its
    // start does not restore the click.
    if (DragTakesThePress(screen)) {
        // The drag belongs to an element around the pressed one (a swipe over a scrolling strip of
        // buttons): the button under the finger lets go and is not clicked by the release.
        if (GameObject* pressed = pressed_.Get())
            if (auto* b = pressed->GetComponent<Button>()) b->pressed = false;
        pressed_.Reset();
    }
    if (GameObject* d = dragTarget_.Get())
        if (auto* t = d->GetComponent<EventTrigger>()) t->Invoke(PointerEventKind::Drag, {screen, pressPos_, delta});
}

bool EventSystem::DragTakesThePress(glm::vec2 screen) const {
    const GameObject* pressed = pressed_.Get();
    const GameObject* drag = dragTarget_.Get();
    if (!pressed || !drag || pressed == drag) return false;
    const auto* trigger = drag->GetComponent<EventTrigger>();
    if (!trigger || !(trigger->Handles(PointerEventKind::Drag) || trigger->Handles(PointerEventKind::BeginDrag)))
        return false;
    // Measured straight from the press point, not along the path: at a height of 1920 the limit is
    // 28.8 px, so 28 px keeps the click and 29 px gives it up.
    return glm::distance(screen, pressPos_) > kClickSlop * scene_.screenSize().y;
}

void EventSystem::Release(glm::vec2 screen) {
    down_ = false;
    lastPos_ = screen;
    GameObject* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed)
        if (auto* b = pressed->GetComponent<Button>()) b->pressed = false;
    if (GameObject* d = dragTarget_.Get()) {
        dragTarget_.Reset();
        if (auto* t = d->GetComponent<EventTrigger>()) {
            PointerEventData data{screen, pressPos_, {0, 0}};
            t->Invoke(PointerEventKind::EndDrag, data);
            t->Invoke(PointerEventKind::PointerUp, data);
        }
    }
    if (!pressed || !pressed->activeInHierarchy()) return;
    // The hit test is made anew after the EndDrag and PointerUp listeners, so what they moved or
    // hid counts here.
    if (ClickHandlerAt(screen) != pressed) return;
    if (auto* b = pressed->GetComponent<Button>()) {
        b->Click();
        // A trigger on the same object as a Button gets no PointerClick.
        return;
    }
    if (auto* t = pressed->GetComponent<EventTrigger>()) t->Invoke(PointerEventKind::PointerClick, {screen, pressPos_, {0, 0}});
}

}  // namespace engine
