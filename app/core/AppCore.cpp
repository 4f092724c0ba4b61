/*
 * Turns a shell's events and wall-clock time into fixed frames of a game session. Pointer input
 * gathers in pending_ and host callbacks in inbox_, and RunFrame hands both to the session before
 * ticking it. Host calls and sounds leave the session through wrappers that also tell the
 * watchers. Init has to start the session first: until it runs, Frame and Step do nothing.
 */
#include "app/core/AppCore.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/scene/BoardPoints.h"
#include "game/screens/BackKey.h"

namespace app {

namespace {
// On the game's virtual screen (its size the scene's: 1080 x 1920, or wider where a shell widens it).
bool OnScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; }
}  // namespace

AppEvent AppEvent::Pointer(engine::PointerInput::Type type, glm::vec2 point) {
    using In = engine::PointerInput::Type;
    return Pointer(type == In::Press ? Type::Press : type == In::Release ? Type::Release : Type::Move, point);
}

// The platform's audio device, with every clip played shown to the watchers.
class AppCore::WatchedAudio : public engine::AudioDevice {
public:
    WatchedAudio(engine::AudioDevice* inner, std::vector<CoreWatcher*>& watchers) : inner_(inner), watchers_(watchers) {}
    void Play(const engine::AudioClip& clip, uint64_t channel) override {
        // The device is optional but the watchers are told either way, so a silent run reports the
        // same sounds.
        if (inner_) inner_->Play(clip, channel);
        for (CoreWatcher* w : watchers_) w->OnSound(clip);
    }
    void SetPaused(bool paused) override {
        if (inner_) inner_->SetPaused(paused);
    }

private:
    engine::AudioDevice* inner_;
    std::vector<CoreWatcher*>& watchers_;
};

AppCore::AppCore(Services services, engine::Log& log) : services_(std::move(services)), log_(log) {
    inbox_.SetLog(&log_);
    // The list is read at each call, so a watcher added after construction is told as well.
    bridge_ = std::make_unique<ObservedBridge>(*services_.bridge, [this](const HostCall& call) {
        for (CoreWatcher* w : watchers_) w->OnHostCall(call);
    });
    audio_ = std::make_unique<WatchedAudio>(services_.audio, watchers_);
    game::GameSession::Options so;
    so.files = services_.files;
    so.store = services_.store;
    so.bridge = bridge_.get();
    so.audio = audio_.get();
    so.seed = services_.seed;
    session_ = std::make_unique<game::GameSession>(so, log_);
    frames_ = std::make_unique<CoreFrames>(*session_);
}

AppCore::~AppCore() {
    // The frames refer to the session, so they go first. Left to declaration order, watchers_
    // would be destroyed before session_, though the wrappers still use it for any call or sound
    // made while the session ends.
    frames_.reset();
    session_.reset();
}

bool AppCore::HasActiveObject(const std::string& name) {
    return running() && session_->scene().FindActive(name) != nullptr;
}

std::optional<glm::vec2> AppCore::ScreenPointOf(const std::string& name) {
    if (!running()) return std::nullopt;
    engine::Scene& scene = session_->scene();
    engine::GameObject* object = scene.FindActive(name);
    if (!object) return std::nullopt;
    return scene.events().ScreenPointOf(*object);
}

bool AppCore::Init(SceneKind kind) {
    kind_ = kind;
    std::vector<engine::HostCallback> callbacks = inbox_.TakeAll();
    // Watchers look before the loop below moves the callbacks away.
    for (CoreWatcher* w : watchers_) w->OnStarting(callbacks);
    for (engine::HostCallback& cb : callbacks) session_->hostCallbacks().Post(std::move(cb));
    // Input and time left from before the start must not leak into the new scene.
    pending_.clear();
    pointerDown_ = false;
    carried_ = 0;
    const bool started = kind == SceneKind::Diagnostics ? session_->StartDiagnostics() : session_->Start();
    return started;
}

void AppCore::RunFrame(double dt) {
    std::vector<engine::PointerInput> inputs;
    // The swap fixes this frame's input: anything delivered while the frame runs waits for the
    // next one.
    inputs.swap(pending_);
    std::vector<engine::HostCallback> callbacks = inbox_.TakeAll();
    for (CoreWatcher* w : watchers_) w->OnFrame(dt, inputs, callbacks);
    for (const engine::PointerInput& input : inputs) session_->scene().events().Queue(input);
    for (engine::HostCallback& cb : callbacks) session_->hostCallbacks().Post(std::move(cb));
    // The levels are solved for their warnings, and the sounds made, here rather than at the start,
    // so a shell has drawn the first frame before that work runs.
    session_->FinishStart();
    session_->Tick(dt);
}

void AppCore::Step(double dt) {
    if (running()) RunFrame(dt);
}

bool AppCore::busy() const {
    if (!running() || paused()) return false;
    engine::Scene& scene = session_->scene();
    return !pending_.empty() || scene.tweens().ActiveCount() > 0 || scene.coroutines().RunningCount() > 0;
}

// The scene is asked only while the session runs; a suspended core without a running session
// counts as paused.
bool AppCore::paused() const { return suspended_ && !(running() && session_->scene().runInBackground()); }

int AppCore::Frame(double elapsedSeconds) {
    if (!running() || paused()) {
        carried_ = 0;
        return 0;
    }
    // The cap is 6/60 = 0.1 s, so a stall of 2 s yields six frames and the rest is lost. A
    // negative time counts as zero. Below the cap the remainder carries over: 25 ms runs one frame
    // and keeps about 8.3 ms, and another 25 ms then runs two.
    carried_ = std::min(carried_ + std::max(elapsedSeconds, 0.0), kMostFramesPerCall * kFrameSeconds);
    int frames = 0;
    // A hair of slack, so 1/60 s of wall time counted in ticks still makes one frame.
    while (carried_ >= kFrameSeconds - 1e-9 && running()) {
        // The slack can let a frame start slightly early, and the max keeps that from leaving a
        // negative remainder.
        carried_ = std::max(carried_ - kFrameSeconds, 0.0);
        RunFrame(kFrameSeconds);
        ++frames;
    }
    return frames;
}

// Press and release land in the same frame's input and bypass the checks in Event, leaving
// pointerDown_ alone.
void AppCore::TapAt(glm::vec2 screen) {
    Deliver({engine::PointerInput::Type::Press, screen});
    Deliver({engine::PointerInput::Type::Release, screen});
}

void AppCore::Key(char key) {
    if (key >= '1' && key <= '9') {
        // Pillars count from zero, so '3' asks for the point of pillar 2. No point means no tap.
        if (auto point = game::BoardKeyPoint(key - '1')) TapAt(*point);
        return;
    }
    if (key == 'r' || key == 'R') {
        engine::Scene& scene = session_->scene();
        if (engine::GameObject* retry = scene.FindActive("RetryBtn"))
            if (auto point = scene.events().ScreenPointOf(*retry)) TapAt(*point);
    }
}

void AppCore::Event(const AppEvent& e) {
    using Type = engine::PointerInput::Type;
    switch (e.type) {
        case AppEvent::Type::Press:
            // Without a running scene there is no size to ask for, so the standard one is used.
            if (!OnScreen(e.point, running() ? session_->scene().screenSize() : glm::vec2(1080, 1920))) return;
            pointerDown_ = true;
            Deliver({Type::Press, e.point});
            return;
        case AppEvent::Type::Release:
            // Drops the release of a press that was refused. A release off the screen is still
            // delivered, so a finger sliding off the edge ends its press.
            if (!pointerDown_) return;
            pointerDown_ = false;
            Deliver({Type::Release, e.point});
            return;
        case AppEvent::Type::Move:
            if (pointerDown_) Deliver({Type::Move, e.point});
            return;
        case AppEvent::Type::Key:
            if (running()) Key(e.key);
            return;
        case AppEvent::Type::Back: return PressBack();
        case AppEvent::Type::Text: return;
    }
}

void AppCore::PressBack() {
    if (!running()) return;
    if (kind_ == SceneKind::Diagnostics) {
        if (services_.back) services_.back();
        return;
    }
    // Told before the key acts, so watchers record the press ahead of its effects.
    for (CoreWatcher* w : watchers_) w->OnBack();
    game::BackKey::Press();
}

void AppCore::Suspend() {
    if (suspended_) return;
    suspended_ = true;
    // Android may end a background app without another call, so progress is written now rather
    // than at Quit.
    services_.store->Commit();
    audio_->SetPaused(true);
}

void AppCore::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    carried_ = 0;
    audio_->SetPaused(false);
}

void AppCore::Quit() {
    // Stopped before the commit, so what the session stores while ending is included.
    session_->Stop();
    services_.store->Commit();
}

}  // namespace app
