#include "app/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <streambuf>

#include "app/runner/StateDump.h"
#include "game/bridge/PemraUtility.h"
#include "game/scene/BoardPoints.h"
#include "platform/web/BrowserStore.h"
#include "platform/web/CheckedConfigs.h"

namespace {

const glm::vec4 kBackground{0.12f, 0.11f, 0.2f, 1};
constexpr double kEndCardDelaySeconds = 1.5;  // the last victory shows a moment before the end card

EM_JS(void, ringpour_console_log, (const char* text), { console.log(UTF8ToString(text)); });

EM_JS(void, ringpour_mark_step, (const char* name), {
    if (typeof performance.mark === "function") performance.mark(UTF8ToString(name));
});

EM_JS(void, ringpour_first_frame, (), {
    globalThis.ringpourFirstFrame = performance.now();
    if (typeof performance.mark === "function") performance.mark("ringpour-first-frame");
});

EM_JS(void, ringpour_show_end_card, (const char* url), {
    const show = globalThis.ringpourShowEndCard;
    if (typeof show === "function") show(UTF8ToString(url));
});

// What the page around the playable says: whether it holds the game now, and where errors go.
EM_JS(int, ringpour_page_holds_game, (), {
    const page = globalThis.ringpourPage;
    return page && typeof page.holdsGame === "function" && page.holdsGame() ? 1 : 0;
});

EM_JS(void, ringpour_page_error, (const char* text), {
    const page = globalThis.ringpourPage;
    if (page && typeof page.error === "function") page.error(UTF8ToString(text));
    else console.error(UTF8ToString(text));
});

EM_JS(double, ringpour_device_pixel_ratio, (), { return globalThis.devicePixelRatio || 1; });

}  // namespace

namespace app::web {

using namespace platform::web;

// Trace lines to the console, one console.log per line.
struct WebGame::ConsoleStream : std::streambuf {
    explicit ConsoleStream(WebGame& game) : game(game) {}
    WebGame& game;
    std::string line;
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            game.Print(std::move(line));
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }
};

WebGame::WebGame(Options options) : options_(std::move(options)), finish_(options_.playableLevels) {}

WebGame::~WebGame() {
    ReleaseConsole();
    if (core_) core_->Quit();
    core_.reset();
    presenter_.Release();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebGame::Start() {
    if (options_.trace) {
        console_ = std::make_unique<ConsoleStream>(*this);
        traceOut_ = std::make_unique<std::ostream>(console_.get());
        trace_ = std::make_unique<app::SessionTrace>(*traceOut_);
        trace_->WatchLog(log_);
    } else if (options_.playable) {
        log_.AddSink([](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) ringpour_page_error(line.text.c_str());
        });
    } else {
        log_.AddSink([this](const engine::LogLine& line) {
            Print((line.level == engine::LogLevel::Info ? "[info] " : "[error] ") + line.text);
        });
    }

    // The canvas gets its size first, so the context's drawing buffer is made once, at that size.
    FitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;  // the game draws into its own multisampled target
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = true;  // frames are drawn only when they change
    // WebGL 2 itself has all the renderer uses; asking the browser for every extension it offers
    // costs the start a few milliseconds.
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context_ <= 0) {
        log_.Error("This browser offers no WebGL 2");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    ringpour_mark_step("ringpour-context");

    // The browser's GPU process compiles the shaders while the game builds its scene below.
    std::string error, fontError;
    presenter_.Begin(gl::GlslDialect::Es30);
    ringpour_mark_step("ringpour-renderer");

    // The playable keeps nothing: every showing starts at the first level.
    if (options_.playable) store_ = std::make_unique<engine::MemoryStore>();
    else store_ = std::make_unique<BrowserStore>(storage_, log_);
    if (trace_) trace_->WatchStore(*store_);

    registry_ = std::make_unique<HostClassRegistry>(log_);
    app::Services services;
    services.files = &files_;
    services.store = store_.get();
    services.bridge = registry_.get();
    services.audio = &audio_;
    services.seed = options_.seed;
    core_ = std::make_unique<app::AppCore>(services, log_);
    host_ = std::make_unique<WebHost>(core_->hostInbox());
    host_->Register(*registry_);
    if (trace_) trace_->WatchCore(*core_);
    if (!options_.playable && !host_->Attach()) log_.Info("No host on this page: messages to it go nowhere");
    if (!core_->frames().OpenFont(files_, fontError)) log_.Error("Labels are not drawn: " + fontError);
    if (!core_->frames().glyphCacheProblem().empty())
        log_.Error("Glyphs are baked as they are shown: " + core_->frames().glyphCacheProblem());
    UseCheckedConfigs();
    if (options_.playable) game::PemraUtility::videosOffered = false;
    if (!core_->Init()) return false;
    core_->SetScreenSize(fit_.screenSize());
    if (options_.playable) {
        core_->ArrangeForAd();
        Hold(ringpour_page_holds_game() != 0);
    }
    ringpour_mark_step("ringpour-scene");
    if (!presenter_.Ready(error)) {
        log_.Error("Cannot build the shaders: " + error);
        return false;
    }
    ringpour_mark_step("ringpour-shaders");
    // Without a host the game plays as it does where none exists: rewarded buttons grant at once.
    if (options_.playable) game::PemraUtility::isAd = false;
    return true;
}

// The page's build checked its configurations and compiled their records in; the texts are
// checked here only when those records are missing or unreadable.
void WebGame::UseCheckedConfigs() {
    const std::optional<std::string> bytes = files_.Read(kCheckedConfigsPath);
    if (!bytes) return;
    game::LevelData levels;
    game::Root layout;
    if (DecodeCheckedConfigs(*bytes, levels, layout))
        core_->UseCheckedConfigs(std::move(levels), std::move(layout));
    else
        log_.Error("The configurations checked when the page was built cannot be read; the texts are checked instead");
}

void WebGame::Print(std::string line) {
    if (holdConsole_) heldLines_.push_back(std::move(line));
    else ringpour_console_log(line.c_str());
}

void WebGame::ReleaseConsole() {
    holdConsole_ = false;
    for (const std::string& line : std::exchange(heldLines_, {})) ringpour_console_log(line.c_str());
}

void WebGame::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    cssSize_ = glm::max(glm::vec2(static_cast<float>(cssW), static_cast<float>(cssH)), glm::vec2(1));
    const double ratio = ringpour_device_pixel_ratio();
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssH * ratio))));
    fit_ = ScreenFit(cssSize_, pixels, options_.playable);
    if (core_) core_->SetScreenSize(fit_.screenSize());
    if (pixels == pixels_) return;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), pixels.x, pixels.y);
    presenter_.Invalidate();
}

void WebGame::Pointer(app::AppEvent::Type type, glm::vec2 css) {
    if (!running() || stopped()) return;
    core_->Event(app::AppEvent::Pointer(type, fit_.ToScreen(css)));
}

void WebGame::Key(char key) {
    if (running() && !stopped()) core_->Event(app::AppEvent::KeyDown(key));
}

void WebGame::Back() {
    if (running() && !stopped()) core_->Event(app::AppEvent::Back());
}

void WebGame::Visible(bool visible) {
    const bool was = stopped();
    hidden_ = !visible;
    ApplyPause(was);
}

void WebGame::Hold(bool held) {
    const bool was = stopped();
    held_ = held;
    ApplyPause(was);
}

void WebGame::ApplyPause(bool wasStopped) {
    if (!running() || wasStopped == stopped()) return;
    if (stopped()) {
        ReleaseConsole();  // a stopped page draws no frame
        core_->Suspend();
    } else {
        core_->Resume();
        lastMs_ = -1;  // the stopped time is no frame time
        presenter_.Invalidate();
    }
}

void WebGame::Frame(double nowMs) {
    if (!running()) {
        ReleaseConsole();  // a game that stopped draws no first frame
        return;
    }
    // Stopped, not even the game's own background running goes on: the ad resumes where it was.
    if (stopped()) return;
    const double workStart = emscripten_get_now();
    const double elapsed = lastMs_ < 0 ? 0.0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    // After the first frame drawn, and after the core's first frame has judged the levels, what the
    // first frame did not need: one piece of start-up work per animation frame.
    if (framesDrawn() > 0 && !warm_ && core_->levelsJudged()) {
        presenter_.WarmUp(core_->frames());
        warm_ = true;
    }
    core_->Frame(elapsed);
    if (options_.playable && finish_.Check(*store_)) endCardAt_ = core_->time() + kEndCardDelaySeconds;
    if (endCardAt_ >= 0 && core_->time() >= endCardAt_) {
        endCardAt_ = -1;
        log_.Info("Playable finished after " + std::to_string(finish_.levels()) + " levels");
        ringpour_show_end_card(options_.storeUrl.c_str());
    }
    if (!core_->drawing()) return;
    FitCanvas();
    if (DrawIfChanged() && frameTimes_.size() < 10000) frameTimes_.push_back({nowMs, emscripten_get_now() - workStart});
}

bool WebGame::DrawIfChanged() {
    if (!presenter_.Draw(core_->frames(), fit_.viewportSize())) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels_.x, pixels_.y);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    presenter_.Present(fit_.viewport());
    if (framesDrawn() == 1) {
        log_.Info("First frame shown");
        ringpour_first_frame();
        ReleaseConsole();
    }
    return true;
}

std::optional<glm::vec2> WebGame::ObjectPoint(const std::string& name) {
    if (!running()) return std::nullopt;
    const std::optional<glm::vec2> screen = core_->ScreenPointOf(name);
    // Off the screen (a panel slid away) is nowhere a tap can reach.
    if (!screen || !fit_.Inside(*screen)) return std::nullopt;
    return fit_.ToCss(*screen);
}

std::optional<glm::vec2> WebGame::PillarPoint(int index) {
    if (!running()) return std::nullopt;
    const std::optional<glm::vec2> screen = game::PillarScreenPoint(index);
    if (!screen) return std::nullopt;
    return fit_.ToCss(*screen);
}

std::string WebGame::DumpState() {
    if (!running()) return "null";
    return runner::DumpState(*core_, *store_).dump();
}

}  // namespace app::web
