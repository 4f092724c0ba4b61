/*
 * Animates object transforms, image fills and plain numbers over scene time. A start method has
 * Make append a State and fills in its goal; the returned Tween holds only the id and looks the
 * State up again for each setting. Update then steps the states in start order: Step checks the
 * target, waits out the delay, lets Begin read the start value once, and passes the eased progress
 * to Apply. Ending or killing a tween only sets its dead flag; the State itself is erased at the
 * end of Update, which keeps indices and references valid while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace engine {

// --- Tween (the chaining handle) ---

Tween& Tween::SetDelay(float seconds) {
    // Find gives null for a finished or killed tween, so a handle kept too long does nothing here
    // and in the other setters.
    if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    auto* s = manager_ ? manager_->Find(id_) : nullptr;
    if (!s) return *this;
    // The duration is already clamped in Make, so 0 is the case to catch. Marking the tween dead
    // makes the returned handle inert, and later calls in the chain have no effect.
    if (count < 0 && s->duration <= 0) {
        manager_->scene_.log().Error("Tween refused: an endless loop of zero duration");
        s->dead = true;
        return *this;
    }
    // Zero plays count as one; a negative count is kept and means endless.
    s->loops = count == 0 ? 1 : count;
    s->loopType = type;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->onComplete = std::move(callback);
    return *this;
}
void Tween::Kill() {
    if (auto* s = manager_ ? manager_->Find(id_) : nullptr) s->dead = true;
}
bool Tween::IsActive() const { return manager_ && manager_->Find(id_) != nullptr; }

// --- TweenManager ---

Tween TweenManager::Make(Kind kind, const GameObject& target, float duration) {
    auto s = std::make_unique<State>();
    s->id = nextId_++;
    s->kind = kind;
    s->target = ObjectRef(&target);
    s->duration = std::max(0.0f, duration);
    s->startTime = scene_.time();
    // Appending with a growing id keeps the list sorted, which Find's binary search depends on.
    // Each State has its own allocation, so a callback that starts tweens may grow the list
    // without moving the State being stepped.
    tweens_.push_back(std::move(s));
    return Tween(this, tweens_.back()->id);
}

Tween TweenManager::LocalMove(const GameObject& target, glm::vec3 to, float duration) {
    Tween t = Make(Kind::LocalMove, target, duration);
    Find(t.id())->toV = to;
    return t;
}

Tween TweenManager::LocalMoveAxis(const GameObject& target, int axis, float to, float duration) {
    Tween t = Make(Kind::LocalAxis, target, duration);
    State* s = Find(t.id());
    // Clamped because it indexes a vec3 later: an axis of 5 moves Z.
    s->axis = std::clamp(axis, 0, 2);
    s->toF = to;
    return t;
}

Tween TweenManager::Rotate(const GameObject& target, glm::vec3 euler, float duration) {
    Tween t = Make(Kind::Rotate, target, duration);
    Find(t.id())->toQ = EulerToQuat(euler);
    return t;
}

Tween TweenManager::Scale(const GameObject& target, glm::vec3 to, float duration) {
    Tween t = Make(Kind::Scale, target, duration);
    Find(t.id())->toV = to;
    return t;
}

Tween TweenManager::Fill(Image& target, float to, float duration) {
    // The image's object is the target, so KillTarget and the shown checks cover fills too, while
    // the image reference decides whether the tween is alive.
    Tween t = Make(Kind::Fill, target.gameObject(), duration);
    State* s = Find(t.id());
    s->image = Ref<Image>(target);
    s->toF = to;
    return t;
}

Tween TweenManager::Value(const GameObject& owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
    Tween t = Make(Kind::Value, owner, duration);
    State* s = Find(t.id());
    // The start value is given by the caller, so Begin has nothing to read for this kind.
    s->fromF = from;
    s->toF = to;
    s->setter = std::move(setter);
    return t;
}

TweenManager::State* TweenManager::Find(uint64_t id) {
    // Tweens are kept in start order, so ids ascend: binary search.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<State>& s, uint64_t v) { return s->id < v; });
    if (it == tweens_.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
}

// Returns how many tweens it stopped, not counting those already dead. Their OnComplete does not
// run.
int TweenManager::KillTarget(const GameObject& target) {
    const ObjectRef ref(&target);
    int killed = 0;
    for (auto& s : tweens_)
        if (!s->dead && s->target.handle() == target.handle()) {
            s->dead = true;
            ++killed;
        }
    (void)ref;
    return killed;
}

bool TweenManager::TargetAlive(const State& s) const {
    if (s.kind == Kind::Fill) return static_cast<bool>(s.image);
    return static_cast<bool>(s.target);
}

// Runs once, at the first step after the delay, so a delayed tween starts from where the object is
// by then, not from where it was when the tween was made.
void TweenManager::Begin(State& s) {
    s.begun = true;
    GameObject* o = s.target.Get();
    switch (s.kind) {
        case Kind::LocalMove: s.fromV = o->localPosition; break;
        case Kind::LocalAxis: s.fromF = o->localPosition[s.axis]; break;
        case Kind::Rotate: {
            s.fromQ = o->rotation();
            // The shortest way: go to whichever of q and -q is nearer.
            if (glm::dot(s.fromQ, s.toQ) < 0) s.toQ = -s.toQ;
            break;
        }
        case Kind::Scale: s.fromV = o->localScale; break;
        case Kind::Fill: s.fromF = s.image->fillAmount(); break;
        case Kind::Value: break;
    }
}

// k can exceed 1 with OutBack, and the straight-line kinds then go past the goal: a move from 0 to
// 100 briefly reaches about 110.
void TweenManager::Apply(State& s, float k) {
    switch (s.kind) {
        case Kind::LocalMove: s.target->localPosition = s.fromV + (s.toV - s.fromV) * k; break;
        // Writes one component, so tweens on different axes of an object can run together; a
        // LocalMove beside them would overwrite all three.
        case Kind::LocalAxis: s.target->localPosition[s.axis] = s.fromF + (s.toF - s.fromF) * k; break;
        case Kind::Rotate: s.target->SetRotation(glm::normalize(glm::slerp(s.fromQ, s.toQ, k))); break;
        case Kind::Scale: s.target->localScale = s.fromV + (s.toV - s.fromV) * k; break;
        case Kind::Fill: s.image->SetFillAmount(s.fromF + (s.toF - s.fromF) * k); break;
        case Kind::Value:
            if (s.setter) s.setter(s.fromF + (s.toF - s.fromF) * k);
            break;
    }
}

void TweenManager::Step(State& s, double now) {
    // The alive test must come first, since the second test dereferences the target.
    if (!TargetAlive(s) || (s.loops < 0 && !s.target->activeInHierarchy())) {
        s.dead = true;
        return;
    }
    const double local = now - s.startTime - s.delay;
    // The small tolerance lets a tween begin in the frame that lands on the end of its delay
    // despite rounding.
    if (local < -1e-9) return;
    if (!s.begun) Begin(s);
    const double d = s.duration;
    const bool endless = s.loops < 0;
    long long loopIndex = 0;
    double frac = 1.0;
    bool finished = false;
    // Zero duration would divide by zero below; the tween goes to its end value in its first step
    // after the delay.
    if (d <= 0) {
        finished = true;
        loopIndex = endless ? 0 : s.loops - 1;
    } else {
        const double played = local / d;
        // frac stays 1, so the last step lands on the end of the last play however late the frame
        // is. With d = 0.5 and 3 loops, local = 1.6 gives played = 3.2, which finishes with
        // loopIndex 2.
        if (!endless && played + 1e-7 >= s.loops) {
            finished = true;
            loopIndex = s.loops - 1;
        } else {
            // With d = 0.5, local = 0.7 gives played = 1.4, so loopIndex 1 and frac 0.4. The
            // tolerance can round up to the next play and make frac slightly negative, hence the
            // clamp.
            loopIndex = static_cast<long long>(std::floor(played + 1e-9));
            frac = std::clamp(played - static_cast<double>(loopIndex), 0.0, 1.0);
        }
    }
    // Odd plays run back: frac 0.4 becomes t = 0.6. A Yoyo with an even number of loops therefore
    // finishes at its start value.
    const bool backwards = s.loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
    const float t = static_cast<float>(backwards ? 1.0 - frac : frac);
    // Yoyo plays the same curve backwards, so the way back mirrors the way out.
    Apply(s, Evaluate(s.ease, t));
    if (!finished) return;
    // Marked dead before the callback, so inside it IsActive is false and KillTarget does not
    // count this tween.
    s.dead = true;
    if (s.onComplete) {
        auto callback = std::move(s.onComplete);
        callback();
    }
}

void TweenManager::Update(double now) {
    // The count is taken up front so that tweens started by callbacks wait for the next pass.
    // Indexing is needed because those starts can reallocate the list.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        State* s = tweens_[i].get();
        if (!s->dead) Step(*s, now);
    }
    // Erasing keeps the order of the rest, so ids still ascend.
    std::erase_if(tweens_, [](const std::unique_ptr<State>& s) { return s->dead; });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

// Tweens still waiting out their delay are counted as well, if their target is shown.
int TweenManager::ShownCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) {
        if (s->dead) return false;
        const GameObject* target = s->target.Get();
        return target && target->activeInHierarchy();
    }));
}

}  // namespace engine
