/*
 * Runs the game inside a page: Start builds the WebGL context, renderer, store, host and session,
 * and Frame then advances the session in fixed steps and redraws the canvas when the picture may
 * have changed. Pointer positions arrive in CSS pixels and pass through the letterbox into the
 * scene's event queue; ObjectPoint and PillarPoint go the other way. Both directions and the
 * drawing depend on cssSize_ and pixels_, which FitCanvas refreshes every frame. Until the session
 * runs, Frame and Pointer return at once and the queries give an empty answer.
 */
#include "platform/web/browser/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <streambuf>

#include "app/runner/StateDump.h"
#include "engine/scene/Scene.h"
#include "game/art/SpriteArt.h"
#include "game/bridge/PemraUtility.h"
#include "game/scene/BoardPoints.h"
#include "platform/desktop/app/SceneFingerprint.h"
#include "platform/desktop/input/Letterbox.h"
#include "platform/web/BrowserStore.h"

namespace {

constexpr double kStepSeconds = 1.0 / 60.0;
// Four steps are about 67 ms of game time; Frame uses the limit both to clamp the elapsed time and
// to bound its loop.
constexpr int kMostStepsPerFrame = 4;  // a stalled tab catches up this far, then moves on
const glm::vec4 kBackground{0.12f, 0.11f, 0.2f, 1};

EM_JS(void, ringpour_console_log, (const char* text), { console.log(UTF8ToString(text)); });

EM_JS(void, ringpour_first_frame, (), {
    globalThis.ringpourFirstFrame = performance.now();
    if (typeof performance.mark === "function") performance.mark("ringpour-first-frame");
});

EM_JS(void, ringpour_show_end_card, (const char* url), {
    const show = globalThis.ringpourShowEndCard;
    if (typeof show === "function") show(UTF8ToString(url));
});

// The fallback to 1 also covers a ratio of 0, which would shrink the drawing buffer to a single
// pixel.
EM_JS(double, ringpour_device_pixel_ratio, (), { return globalThis.devicePixelRatio || 1; });

}  // namespace

namespace platform::web {

WebGame* WebGame::running = nullptr;

// Trace lines to the console, one console.log per line.
struct WebGame::ConsoleStream : std::streambuf {
    // Holds text until its newline arrives; an unfinished line is not printed.
    std::string line;
    // No put area is set, so characters written to the stream arrive here one by one.
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            ringpour_console_log(line.c_str());
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }
};

// The newest instance becomes `running` at once, before its Start.
WebGame::WebGame(Options options) : options_(std::move(options)), finish_(options_.playableLevels) { running = this; }

// The session goes first, while the store, registry and audio it was given pointers to still
// exist. The renderer goes before the GL context it was created in.
WebGame::~WebGame() {
    if (session_) session_->Stop();
    session_.reset();
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
    // A newer instance may have taken the pointer over, and then it must stay.
    if (running == this) running = nullptr;
}

// Called ahead of each trace event so it carries the current scene time; events from before the
// session runs get 0.
void WebGame::SyncTime() {
    if (trace_) trace_->SetTime(session_ && session_->running() ? session_->scene().time() : 0.0);
}

void WebGame::SetupTrace() {
    // Static, so the buffer outlives the ostream that points to it; all instances share its
    // partial line.
    static ConsoleStream console;
    traceOut_ = std::make_unique<std::ostream>(&console);
    trace_ = std::make_unique<runner::Trace>(*traceOut_);
    log_.AddSink([this](const engine::LogLine& line) {
        SyncTime();
        trace_->Log(line);
    });
    audio_.SetObserver([this](const engine::AudioClip& clip) {
        SyncTime();
        trace_->Sound(clip);
    });
}

bool WebGame::Start() {
    // Logging is connected first so that failures further down reach the console.
    if (options_.trace) SetupTrace();
    else log_.AddSink([](const engine::LogLine& line) {
        ringpour_console_log(((line.level == engine::LogLevel::Info ? "[info] " : "[error] ") + line.text).c_str());
    });

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;  // the game draws into its own multisampled target
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = true;  // frames are drawn only when they change
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context_ <= 0) {
        log_.Error("This browser offers no WebGL 2");
        return false;
    }
    // The context must be current before the renderer builds its shaders in it.
    emscripten_webgl_make_context_current(context_);
    FitCanvas();

    std::string error, fontError;
    renderer_ = gl::FrameRenderer::Create(gl::GlslDialect::Es30, "/assets/fonts/DejaVuSans-Bold.ttf", error,
                                               fontError);
    if (!renderer_) {
        log_.Error("Cannot build the shaders: " + error);
        return false;
    }
    game::SpriteArt::Install(renderer_->sprites());
    // A font error costs only the labels, so Start goes on, unlike after a shader error.
    if (!fontError.empty()) log_.Error("Labels are not drawn: " + fontError);

    // The playable keeps nothing: every showing starts at the first level.
    if (options_.playable) store_ = std::make_unique<engine::MemoryStore>();
    else store_ = std::make_unique<BrowserStore>(storage_, log_);
    // Set before the session exists, so that writes made while it starts are observed too.
    store_->SetObserver([this](const engine::StoreChange& change) {
        if (trace_) {
            SyncTime();
            trace_->Store(change);
        }
        // The delay counts on the scene's clock: a finish seen at 40.0 s makes the card due at
        // 41.5 s, which Frame checks.
        if (options_.playable && finish_.Observe(change) && session_) endCardAt_ = session_->scene().time() + 1.5;
    });

    registry_ = std::make_unique<platform::HostClassRegistry>(log_);
    game::GameSession::Options so;
    so.files = &files_;
    so.store = store_.get();
    so.bridge = registry_.get();
    so.audio = &audio_;
    so.seed = options_.seed;
    session_ = std::make_unique<game::GameSession>(so, log_);
    // The host needs the session's callback queue, so it comes after the session, but it is
    // registered before the session starts.
    host_ = std::make_unique<WebHost>(session_->hostCallbacks());
    host_->Register(*registry_);
    if (trace_)
        host_->SetObserver([this](const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args, const std::optional<std::string>& reply) {
            SyncTime();
            trace_->Host(className, method, args, reply);
        });
    if (!options_.playable && !host_->Attach()) log_.Info("No host on this page: messages to it go nowhere");
    renderer_->SetResources(&session_->resources());
    if (!session_->Start()) return false;
    // Without a host the game plays as it does where none exists: rewarded buttons grant at once.
    if (options_.playable) game::PemraUtility::isAd = false;
    return true;
}

void WebGame::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    // At least 1 each way, so a canvas without a size cannot cause a division by zero in ToCss.
    cssSize_ = glm::max(glm::vec2(static_cast<float>(cssW), static_cast<float>(cssH)), glm::vec2(1));
    const double ratio = ringpour_device_pixel_ratio();
    // CSS size times pixel ratio: 360 x 640 at ratio 2 gives a 720 x 1280 buffer.
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssH * ratio))));
    // Setting a canvas's size clears it even when the size is the same, so equal sizes stop here
    // and a real change forces a redraw.
    if (pixels == pixels_) return;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), pixels.x, pixels.y);
    sceneDirty_ = true;
}

glm::vec2 WebGame::ToScreen(glm::vec2 css) const {
    const desktop::Letterbox box(glm::ivec2(glm::round(cssSize_)), pixels_);
    return box.ToVirtual(css);
}

glm::vec2 WebGame::ToCss(glm::vec2 screen) const {
    // The inverse of ToScreen, through the same box.
    const desktop::Letterbox box(glm::ivec2(glm::round(cssSize_)), pixels_);
    const glm::vec2 origin = box.ToVirtual({0, 0});
    const glm::vec2 far = box.ToVirtual(cssSize_);
    // Linear between the canvas's two corners: if they mapped to -100 and 1100 on one axis, screen
    // 500 would be (500 + 100) / 1200, half the CSS length.
    return (screen - origin) / (far - origin) * cssSize_;
}

void WebGame::Pointer(engine::PointerInput::Type type, glm::vec2 css) {
    if (!session_ || !session_->running()) return;
    const desktop::Letterbox box(glm::ivec2(glm::round(cssSize_)), pixels_);
    const glm::vec2 screen = box.ToVirtual(css);
    using Type = engine::PointerInput::Type;
    if (type == Type::Press) {
        // A press on a bar leaves pointerDown_ false, so the moves and release that follow it are
        // dropped too.
        if (!box.Inside(screen)) return;
        pointerDown_ = true;
    } else if (type == Type::Release) {
        // A release is not tested against the box: a drag that began inside may end on a bar and
        // must still end.
        if (!pointerDown_) return;
        pointerDown_ = false;
    } else if (!pointerDown_) {
        return;  // moves matter only to drags
    }
    session_->scene().events().Queue({type, screen});
}

void WebGame::Frame(double nowMs) {
    if (!session_ || !session_->running()) return;
    // The first frame only sets the clock, so it counts no elapsed time.
    if (lastMs_ < 0) lastMs_ = nowMs;
    // At 144 Hz a frame adds about 6.9 ms, so two frames run no step and the third, at 20.8 ms,
    // runs one and keeps 4.2 ms.
    pendingSeconds_ += std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kStepSeconds * kMostStepsPerFrame);
    lastMs_ = nowMs;
    // At least one step per animation frame once input waits, so a tap is never held back.
    int steps = 0;
    // The small tolerance keeps rounding error in the sum from delaying a step that is due.
    while (pendingSeconds_ + 1e-9 >= kStepSeconds && steps < kMostStepsPerFrame) {
        session_->Tick(kStepSeconds);
        pendingSeconds_ -= kStepSeconds;
        ++steps;
    }
    // Time left after a full catch-up is dropped, so a backlog does not carry into later frames.
    if (steps == kMostStepsPerFrame) pendingSeconds_ = 0;
    if (endCardAt_ >= 0 && session_->scene().time() >= endCardAt_) {
        // Back to -1, meaning nothing is due, so the card is not asked for again on the next
        // frame.
        endCardAt_ = -1;
        log_.Info("Playable finished after " + std::to_string(finish_.levels()) + " levels");
        ringpour_show_end_card(options_.storeUrl.c_str());
    }
    FitCanvas();
    DrawIfChanged();
}

void WebGame::DrawIfChanged() {
    engine::Scene& scene = session_->scene();
    const desktop::SceneFingerprint::Result print = desktop::SceneFingerprint::Of(scene);
    // An equal hash is not enough to skip: running animations and a resized, hence cleared, canvas
    // need a draw as well.
    const bool changed = print.hash != lastHash_ || print.animating || renderer_->animating() || sceneDirty_;
    if (!changed) return;
    lastHash_ = print.hash;
    sceneDirty_ = false;
    const desktop::Letterbox box(glm::ivec2(glm::round(cssSize_)), pixels_);
    renderer_->Render(scene, box.viewportSize());
    // Framebuffer 0 is the canvas. All of it is cleared, which colours the bars, before the
    // picture is placed inside the box.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels_.x, pixels_.y);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->Present(box.viewport());
    if (++framesDrawn_ == 1) {
        log_.Info("First frame shown");
        ringpour_first_frame();
    }
}

// Empty when no active object has the name or the event system gives no screen point for it.
std::optional<glm::vec2> WebGame::ObjectPoint(const std::string& name) {
    if (!session_ || !session_->running()) return std::nullopt;
    engine::GameObject* object = session_->scene().FindActive(name);
    if (!object) return std::nullopt;
    const std::optional<glm::vec2> screen = session_->scene().events().ScreenPointOf(*object);
    if (!screen) return std::nullopt;
    return ToCss(*screen);
}

std::optional<glm::vec2> WebGame::PillarPoint(int index) {
    if (!session_ || !session_->running()) return std::nullopt;
    const std::optional<glm::vec2> screen = game::PillarScreenPoint(index);
    if (!screen) return std::nullopt;
    return ToCss(*screen);
}

std::string WebGame::DumpState() {
    // The text is JSON either way, so a caller can parse it before the game runs.
    if (!session_ || !session_->running()) return "null";
    return runner::DumpState(&session_->scene(), *store_).dump();
}

}  // namespace platform::web
