#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Scene;
class Image;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// A started tween, for chaining its settings right after starting it and for killing it later.
// Settings made in the same call chain as the start take effect before the first update.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // count: the number of plays (-1 = forever). Yoyo plays run back the way the previous one came.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, when the last loop ends. Not run when the tween is killed or its target destroyed.
    Tween& OnComplete(std::function<void()> callback);
    void Kill();
    bool IsActive() const;
    uint64_t id() const { return id_; }

private:
    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;
};

// The scene's tweens. Contract:
//  - A tween starts counting in the frame it is made; its start value is read when its delay is over.
//  - Tweens are updated in the order they were started, so completions of tweens ending in the same
//    frame run in that order. Tweens started during the pass are first updated in the next frame.
//  - A tween whose target object is destroyed stops quietly; Kill stops without completing.
//  - An infinite loop of zero duration is refused (an invalid Tween is returned, an error is logged).
//  - Tweens run on the clock whether or not their target is shown, so a finite tween on a hidden
//    object still ends on time. An endless tween lives only while its target is shown: a pass that
//    finds its target inactive in the hierarchy stops it without completing. Whoever shows the object
//    again starts its loop again (from OnEnable, say), so a loop never outlives the panel it is on.
class TweenManager {
public:
    explicit TweenManager(Scene& scene) : scene_(scene) {}

    Tween LocalMove(const GameObject& target, glm::vec3 to, float duration);
    // One local axis (0 = X, 1 = Y, 2 = Z); the other two are left alone.
    Tween LocalMoveAxis(const GameObject& target, int axis, float to, float duration);
    // World rotation to the Euler angles (degrees), the shortest way.
    Tween Rotate(const GameObject& target, glm::vec3 eulerDegrees, float duration);
    Tween Scale(const GameObject& target, glm::vec3 to, float duration);
    Tween Fill(Image& target, float to, float duration);
    // A plain number from `from` to `to`, handed to `setter`; stops with `owner`.
    Tween Value(const GameObject& owner, float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween whose target is `target` (not its children).
    int KillTarget(const GameObject& target);
    void Update(double now);
    int ActiveCount() const;
    // The running tweens whose target is active in the hierarchy: the ones that can change the picture.
    int ShownCount() const;

private:
    friend class Tween;
    enum class Kind { LocalMove, LocalAxis, Rotate, Scale, Fill, Value };
    struct State {
        uint64_t id;
        Kind kind;
        ObjectRef target;
        Ref<Image> image;
        int axis = 0;
        glm::vec3 fromV{0}, toV{0};
        glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
        float fromF = 0, toF = 0;
        std::function<void(float)> setter;
        double startTime = 0;
        float delay = 0, duration = 0;
        Ease ease = kDefaultEase;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        std::function<void()> onComplete;
        bool begun = false, dead = false;
    };
    Tween Make(Kind kind, const GameObject& target, float duration);
    State* Find(uint64_t id);
    bool TargetAlive(const State& s) const;
    void Begin(State& s);
    void Apply(State& s, float eased);
    void Step(State& s, double now);

    Scene& scene_;
    std::vector<std::unique_ptr<State>> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
