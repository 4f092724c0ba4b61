/*
 * Runs the game in a desktop window: Run sets everything up, then loops over waiting for events,
 * ticking the session and drawing if the picture changed. Events turn into pointer input queued
 * for the scene, into key actions, or into flags that tell the next pass what to redraw. While the
 * host's overlay is active it gets the pointer and the back key ahead of the game. Whether the
 * last pass drew, and whether anything is moving, decides how long the next one may sleep.
 */
#include "platform/desktop/app/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/scene/Scene.h"
#include "game/art/SpriteArt.h"
#include "platform/store/SqliteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/BoardPoints.h"
#include "game/screens/BackKey.h"
#include "platform/desktop/app/DataFolder.h"
#include "platform/desktop/app/SceneFingerprint.h"
#include "platform/desktop/input/Letterbox.h"
#ifdef RINGPOUR_HAS_JVM
#include "platform/android/jni/JvmHost.h"
#endif

namespace platform::desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // a stall (window drag, suspend) never jumps the game further
// Longest sleeps in milliseconds: the first while something is moving but the last pass drew
// nothing, the second when all is still. An event ends either one early.
constexpr int kBusyWaitMs = 8;
constexpr int kIdleWaitMs = 500;
const glm::vec4 kBars{0.12f, 0.11f, 0.2f, 1};

double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// The virtual screen point as canvas units (origin centre, y up), as the scene's event system maps it.
glm::vec2 ScreenToCanvas(glm::vec2 s) {
    // The centre maps to (0, 0) and the top edge, s.y = 0, to plus half the reference height.
    const float k = engine::Canvas::kReferenceHeight / Letterbox::kVirtualScreen.y;
    return {(s.x - Letterbox::kVirtualScreen.x / 2) * k, (Letterbox::kVirtualScreen.y / 2 - s.y) * k};
}

}  // namespace

WindowedGame::WindowedGame(const WindowedOptions& options) : options_(options), files_(options.assetDir) {}

// Also runs after a Setup that failed halfway, so members may still be null here.
WindowedGame::~WindowedGame() {
#ifdef RINGPOUR_HAS_JVM
    // The answers go to the session's queue, so the routing is cut before the session is
    // destroyed.
    if (jvm_) jvm_->RouteAnswers(nullptr);
#endif
    if (session_) session_->Stop();
    // The session was given plain pointers to the files, store, bridge and audio device, so it
    // goes before them.
    session_.reset();
    renderer_.reset();  // GL objects go while the context is alive
    window_.reset();
    audio_.reset();
    // Last, since the window and the audio device are built on SDL.
    if (sdlStarted_) SDL_Quit();
}

// Builds the parts in the order they need each other. On failure it returns at once and leaves
// what was already made to the destructor.
bool WindowedGame::Setup() {
    dataDir_ = DataFolder::Resolve(options_.dataDir);
    std::error_code ec;
    // A failure here does not stop the game: without a log file only stderr is used, and a store
    // that will not open is replaced by one in memory.
    std::filesystem::create_directories(dataDir_, ec);
    log_.AddSink(engine::StderrSink());
    if (engine::LogSink file = engine::FileSink(DataFolder::LogPath(dataDir_))) log_.AddSink(file);
    // Has to come before the store is opened below, because it renames the store's file.
    if (options_.reset)
        if (const std::string moved = DataFolder::Reset(dataDir_); !moved.empty()) log_.Info("Starting over: " + moved);

    // Checked before SDL starts, so a mistyped mode ends the run without a window flashing up.
    const std::optional<DesktopHost::AdMode> mode = DesktopHost::ParseAdMode(options_.ads);
    if (!mode) {
        log_.Error("Unknown ad mode " + options_.ads + " (ready, loading, false or error)");
        return false;
    }

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // SDL reads this hint when video starts, so it is set before SDL_Init.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_.Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    // Set only on success; it is what makes the destructor call SDL_Quit.
    sdlStarted_ = true;
    std::string error;
    window_ = GameWindow::Open("Ringpour", {options_.width, options_.height}, error);
    if (!window_) {
        log_.Error(error);
        return false;
    }
    // Until the first frame is drawn the window shows the letterbox colour, not whatever was there.
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window_->Swap();
    if (std::getenv("RINGPOUR_REPORT_FIRST_FRAME")) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-present %.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
    }
    std::string fontError;
    renderer_ = gl::FrameRenderer::Create(window_->dialect(), files_.PathOf("fonts/DejaVuSans-Bold.ttf"), error, fontError);
    if (!renderer_) {
        log_.Error("Cannot build the shaders: " + error);
        return false;
    }
    game::SpriteArt::Install(renderer_->sprites());
    // A missing font costs only the labels, so it is reported apart from shader errors, which end
    // the setup.
    if (!fontError.empty()) log_.Error("Labels are not drawn: " + fontError);

    if (auto sqlite = platform::SqliteStore::Open(DataFolder::StorePath(dataDir_), log_)) {
        store_ = std::move(sqlite);
    } else {
        log_.Error("Playing without saving: the store cannot be opened");
        // Progress then lasts only as long as this run.
        store_ = std::make_unique<engine::MemoryStore>();
    }
    registry_ = std::make_unique<platform::HostClassRegistry>(log_);
    host_ = std::make_unique<DesktopHost>(dataDir_, *mode, log_, overlay_);
    // The host adds its classes to the registry, which is the bridge the session calls unless a
    // class path for Java is given.
    host_->Register(*registry_);
    audio_ = std::make_unique<SdlAudioDevice>(log_);

    game::GameSession::Options so;
    so.files = &files_;
    so.store = store_.get();
    so.bridge = registry_.get();
    if (!options_.jvmClassPath.empty()) {
#ifdef RINGPOUR_HAS_JVM
        std::string error;
        jvm_ = jni::JvmHost::Start(options_.jvmClassPath, log_, error);
        if (!jvm_) {
            log_.Error("--jvm: " + error);
            return false;
        }
        // Replaces the registry as the session's bridge; the desktop host stays in place for the
        // overlay and the back key.
        so.bridge = &jvm_->bridge();
#else
        log_.Error("--jvm: this build has no Java support (no JDK was found when it was built)");
        return false;
#endif
    }
    so.audio = audio_.get();
    so.seed = options_.seed;
    session_ = std::make_unique<game::GameSession>(so, log_);
    // The queue belongs to the session, so the host can be given it only now.
    host_->SetCallbackQueue(&session_->hostCallbacks());
#ifdef RINGPOUR_HAS_JVM
    if (jvm_) jvm_->RouteAnswers(&session_->hostCallbacks());
#endif
    // Both functions capture this window's game. The lookup asks running() first and touches the
    // scene only if the game is up.
    host_->SetServices({[this](int ms) { return gamepads_.Rumble(ms); },
                        [this](const std::string& name) {
                            return session_->running() && session_->scene().FindActive(name) != nullptr;
                        }});
    renderer_->SetResources(&session_->resources());
    // Started last, when the callback queue, the services and the resources are all connected.
    if (!(options_.diagnostics ? session_->StartDiagnostics() : session_->Start())) return false;
    log_.Info("Data folder: " + dataDir_);
    return true;
}

// Sends a window point either to the overlay, in canvas units, or to the scene's queue, in virtual
// screen units. pointerDown_ pairs presses with releases for the scene.
void WindowedGame::Pointer(engine::PointerInput::Type type, glm::vec2 windowPoint) {
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    const glm::vec2 screen = box.ToVirtual(windowPoint);
    using Type = engine::PointerInput::Type;
    if (overlay_.active()) {
        if (type == Type::Press) overlay_.Press(ScreenToCanvas(screen));
        if (type == Type::Release) overlay_.Release(ScreenToCanvas(screen));
        // The overlay is not part of the scene's hash, and once it has closed active() no longer
        // asks for a frame; this flag gets the one that shows the change.
        sceneDirty_ = true;
        return;
    }
    if (type == Type::Press) {
        if (!box.Inside(screen)) return;  // a press on the bars is no press
        pointerDown_ = true;
    } else if (type == Type::Release) {
        // A release whose press began on the bars or went to the overlay is dropped. One whose
        // press was accepted is passed on even if it ends on the bars, so the scene is not left
        // with a press held.
        if (!pointerDown_) return;
        pointerDown_ = false;
    } else if (!pointerDown_) {
        return;  // moves matter only to drags
    }
    session_->scene().events().Queue({type, screen});
    inputPending_ = true;
}

// Queues a press and a release at the same virtual point. It goes around Pointer, so pointerDown_
// and a drag in progress are left as they are.
void WindowedGame::Tap(glm::vec2 screen) {
    session_->scene().events().Queue({engine::PointerInput::Type::Press, screen});
    session_->scene().events().Queue({engine::PointerInput::Type::Release, screen});
    inputPending_ = true;
}

void WindowedGame::Key(int key) {
    if (key == SDLK_F11) {
        window_->ToggleFullscreen();
        return;
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        // The Android back key: it closes the host's screen when one shows; the diagnostics hand it to
        // the host's back-key callback; the game closes its top panel, pauses, or asks the host.
        if (overlay_.active()) {
            overlay_.Back();
            sceneDirty_ = true;
        } else if (options_.diagnostics) {
            host_->BackKey();
        } else {
            game::BackKey::Press();
        }
        return;
    }
    // While the overlay is up, the keys below must not reach the board behind it.
    if (overlay_.active()) return;
    engine::Scene& scene = session_->scene();
    if (key >= SDLK_1 && key <= SDLK_9) {
        // Key 1 asks for index 0 and key 9 for index 8; an index without a point does nothing.
        if (auto point = game::BoardKeyPoint(key - SDLK_1)) Tap(*point);
        return;
    }
    // Works by tapping the button itself, so the key does nothing unless an active RetryBtn has a
    // point on screen.
    if (key == SDLK_r)
        if (engine::GameObject* retry = scene.FindActive("RetryBtn"))
            if (auto point = scene.events().ScreenPointOf(*retry)) Tap(*point);
}

void WindowedGame::HandleEvent(const SDL_Event& e) {
    using Type = engine::PointerInput::Type;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            // A new size needs the scene rendered again, while an uncovered window only needs the
            // last frame shown again. The second chain is separate because a restore does two
            // things: it marks the window for showing and ends the background state.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                sceneDirty_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                windowDirty_ = true;
            // A minimised or hidden window is the desktop's "in the background".
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                inBackground_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                inBackground_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; those are skipped so that one tap does
            // not count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Type::Press : Type::Release, {e.button.x, e.button.y});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Pointer(Type::Move, {e.motion.x, e.motion.y});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window: (0.5, 0.25) in a 400 x 800 window
            // becomes (200, 200).
            const glm::vec2 size(window_->windowSize());
            const glm::vec2 at(e.tfinger.x * size.x, e.tfinger.y * size.y);
            Pointer(e.type == SDL_FINGERDOWN ? Type::Press : e.type == SDL_FINGERUP ? Type::Release : Type::Move, at);
            break;
        }
        case SDL_KEYDOWN:
            // Repeats are ignored, so holding Escape goes back one step only.
            if (!e.key.repeat) Key(e.key.keysym.sym);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: gamepads_.Handle(e); break;
        default: break;
    }
}

// Shows the frame rendered last without rendering the scene again. The whole window is cleared to
// the bar colour first, and the frame then covers its part of it.
void WindowedGame::Present() {
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    const glm::ivec2 drawable = window_->drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->Present(box.viewport());
    window_->Swap();
    windowDirty_ = false;
}

// Renders and shows a frame only when there is a reason to. The result becomes drewLast_, which
// lets the next pass run without waiting.
bool WindowedGame::DrawIfChanged() {
    engine::Scene& scene = session_->scene();
    const SceneFingerprint::Result print = SceneFingerprint::Of(scene);
    // The conditions after the hash cover what it cannot see: movement by the clock, the overlay
    // and a changed window size.
    const bool changed = print.hash != lastHash_ || print.animating || renderer_->animating() || overlay_.active() ||
                         sceneDirty_;
    if (!changed) {
        // Showing the old frame again does not count as drawing, so the loop can go back to its
        // long wait.
        if (windowDirty_) Present();
        return false;
    }
    lastHash_ = print.hash;
    sceneDirty_ = false;
    // The scene is rendered at the size of the letterboxed area, not of the whole window.
    const Letterbox box(window_->windowSize(), window_->drawableSize());
    const gl::FrameRenderer::Stats stats = renderer_->Render(scene, box.viewportSize(), [this](engine::UiPainter& painter) {
        overlay_.Draw(painter, renderer_->sprites());
    });
    counters_.lastFrameCpuMs = stats.cpuMilliseconds;
    Present();
    ++counters_.framesDrawn;
    ReportFrame();
    if (counters_.framesDrawn == 1) {
        log_.Info("First frame shown");
        // What the first frame does not need is started once it is up.
        audio_->Open();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log_.Info("No game controllers: " + std::string(SDL_GetError()));
    }
    return true;
}

void WindowedGame::ReportFrame() const {
    // For the measuring scripts: when frames reached the screen, on the monotonic clock.
    static const bool first = std::getenv("RINGPOUR_REPORT_FIRST_FRAME") != nullptr;
    static const bool every = std::getenv("RINGPOUR_REPORT_FRAMES") != nullptr;
    if (!every && !(first && counters_.framesDrawn == 1)) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double t = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    if (counters_.framesDrawn == 1) std::printf("first-frame %.6f\n", t);
    if (every) std::printf("frame %lld %.6f %.3f\n", counters_.framesDrawn, t, counters_.lastFrameCpuMs);
    // Output to a pipe is buffered; flushing lets a reading script see each line as its frame
    // appears.
    std::fflush(stdout);
}

bool WindowedGame::Paused() const { return inBackground_ && !session_->scene().runInBackground(); }

bool WindowedGame::Busy() {
    // Tweens and coroutines that stand still in the background still count as active, so without
    // this test a minimised game would keep waking at the short interval.
    if (Paused()) return false;
    engine::Scene& scene = session_->scene();
    return drewLast_ || inputPending_ || overlay_.active() || scene.tweens().ActiveCount() > 0 ||
           scene.coroutines().RunningCount() > 0;
}

std::string WindowedGame::Status() const {
    return "passes " + std::to_string(counters_.passes) + ", frames drawn " + std::to_string(counters_.framesDrawn);
}

int WindowedGame::Run() {
    if (!Setup()) return 1;
    // For measuring: leave by itself after this many seconds, saying how much was drawn.
    double exitAfter = -1;
    // Unset leaves -1, which means no limit. Text that is not a number reads as 0 and ends the run
    // after the first pass.
    if (const char* s = std::getenv("RINGPOUR_EXIT_AFTER_SECONDS")) exitAfter = std::atof(s);
    const uint64_t startTicks = SDL_GetPerformanceCounter();
    lastTicks_ = startTicks;
    while (!quit_) {
        const uint64_t passStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        // No wait after a drawn frame, as the swap or the delay below sets the pace; otherwise 8
        // ms when busy and 500 ms when idle.
        const int timeout = Busy() ? (drewLast_ ? 0 : kBusyWaitMs) : kIdleWaitMs;
        // Sleeps until one event arrives, then takes the rest of the queue, so a pass sees all
        // input that is waiting.
        if (SDL_WaitEventTimeout(&e, timeout)) {
            HandleEvent(e);
            while (SDL_PollEvent(&e)) HandleEvent(e);
        }
        if (quit_) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        // After a stall of 3 seconds the game moves on by 0.1.
        const double dt = std::min(Seconds(now - lastTicks_), kLongestStep);
        // Moved on while paused too, so the time spent in the background is not made up
        // afterwards.
        lastTicks_ = now;
        // In the background play stops (unless the game asked to keep running), and picks up where it
        // was when the window comes back.
        if (!Paused()) session_->Tick(dt);
        overlay_.Update(dt);
        inputPending_ = false;
        drewLast_ = DrawIfChanged();
        ++counters_.passes;
        if (drewLast_) {
            // Without a display refresh to wait for (some drivers ignore it), keep to 60 frames a second.
            const double spent = Seconds(SDL_GetPerformanceCounter() - passStart);
            // A pass that took 6 ms of the 16.67 sleeps for 10, the fraction being cut off. If the
            // swap already waited for the display, little or nothing is left.
            if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
        }
        if (exitAfter >= 0 && Seconds(SDL_GetPerformanceCounter() - startTicks) >= exitAfter) break;
    }
    log_.Info("Leaving: " + Status());
    return exitStatus_;
}

}  // namespace platform::desktop
