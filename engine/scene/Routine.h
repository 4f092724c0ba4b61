#pragma once
#include <exception>
#include <utility>

#include "engine/scene/Coroutine.h"

namespace engine {

class Scene;

// A timed sequence: a C++20 coroutine whose steps are separated by waits.
//
//   Routine Pulse() { Step1(); co_await WaitForSeconds(0.5); Step2(); }
//   component.StartCoroutine(Pulse());
//
// Contract: the first step runs at once, inside StartCoroutine. `co_await WaitForSeconds(d)` resumes
// on the first frame at which at least d seconds of scene time have passed since the wait began, in
// the frame's timed-sequence pass (after the per-frame updates, before the tweens).
// `co_await WaitForEndOfFrame()` resumes at the end of the current frame, after the tweens.
// `co_await WaitForNextFrame()` resumes in the next frame's timed-sequence pass.
// Deactivating or destroying the owning component's object ends the sequence (its frame is destroyed,
// locals included, without running further steps).
class Routine {
public:
    enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

    struct promise_type {
        Scene* scene = nullptr;
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        long long waitFrame = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
