/*
 * Runs the game core inside an SDL2 window on Android. Run calls Setup once, then loops: SDL
 * events go through HandleEvent to the core or the surface, the counter time since the last round
 * goes to AppCore::Frame, and the window is swapped when the surface has drawn. Setup builds the
 * parts in the order they depend on each other, and the destructor takes them down in an order
 * that keeps each one's users from outliving it. RefreshSafeArea replaces box_, which both maps
 * touches into the game and places the drawing.
 */
#include "app/android/AndroidGame.h"

#include <android/log.h>
#include <jni.h>

#include <sstream>

#include "app/core/AppCore.h"
#include "engine/store/KeyValueStore.h"
#include "platform/android/jni/GameMessagesNative.h"
#include "platform/android/jni/JniBridge.h"
#include "platform/android/shell/GameSurface.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/store/SqliteStore.h"

namespace app::android {

namespace gl = platform::gl;
using platform::SqliteStore;

namespace {

constexpr const char* kActivityClass = "org.ringpour.game.RingpourActivity";

// Logcat gets two priorities: an Error line keeps its rank and every other level is written as
// info.
engine::LogSink LogcatSink() {
    return [](const engine::LogLine& line) {
        __android_log_write(line.level == engine::LogLevel::Error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "ringpour",
                            line.text.c_str());
    };
}

// Takes left, top, right and bottom in that order, with one character skipped between them, so
// "0,96,0,48" gives top 96 and bottom 48. Text after the fourth value is ignored.
SafeAreaBox::Insets ParseInsets(const std::string& text) {
    SafeAreaBox::Insets insets;
    char comma = 0;
    std::istringstream in(text);
    in >> insets.left >> comma >> insets.top >> comma >> insets.right >> comma >> insets.bottom;
    // All or nothing: "12,40" fails at the third value and gives the default insets, not a box
    // with two sides set.
    return in.fail() ? SafeAreaBox::Insets{} : insets;
}

}  // namespace

// The sink is in place before Setup runs, so a failed start is seen in logcat too.
AndroidGame::AndroidGame() { log_.AddSink(LogcatSink()); }

AndroidGame::~AndroidGame() {
    // Host messages are routed to an inbox inside core_, so the route is cut before the core goes.
    jni::GameMessagesNative::Route(nullptr);
    // Quit commits the store, which must still exist here. The core is null when Setup stopped
    // early.
    if (core_) core_->Quit();
    // The surface draws from the core's frames and the core holds plain pointers to audio, bridge
    // and store, so the users go before what they use.
    surface_.reset();
    core_.reset();
    audio_.reset();
    bridge_.reset();
    store_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool AndroidGame::OpenWindow() {
    // SDL reads these attributes while it creates a window and its context, so they are set
    // beforehand.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A multisampled window surface first (frames are drawn straight into it, no extra target),
    // then a plain one (the renderer multisamples offscreen and copies the frame in).
    for (const bool multisampled : {true, false}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? gl::FrameRenderer::kSamples : 0);
        window_ = SDL_CreateWindow("Ringpour", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 0, 0,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            int samples = 0;
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
            // The driver may grant fewer samples than were asked for, so the count is read back: 0
            // or 1 is treated as a plain surface even on the first pass.
            multisampledSurface_ = multisampled && samples > 1;
            break;
        }
        // The sample attributes apply when a window is created, so the second pass needs a new
        // one. The null also keeps the destructor from destroying this window again.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        log_.Error(std::string("No OpenGL ES 3.0 window: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(1);
    log_.Info(multisampledSurface_ ? "Drawing into a multisampled window surface" : "Drawing through the offscreen target");
    return true;
}

// On false Run returns 1, and the destructor releases whatever had been built by then.
bool AndroidGame::Setup() {
    // The back key arrives as SDLK_AC_BACK instead of ending the activity; portrait only.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        log_.Error(std::string("SDL: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (!OpenWindow()) return false;

    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    // A JNIEnv is valid only on its own thread, so the bridge is given the VM, from which an env
    // can be had on others.
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        log_.Error("No Java VM: the host cannot be reached");
        return false;
    }
    bridge_ = std::make_unique<jni::JniBridge>(vm, log_);

    const char* internal = SDL_AndroidGetInternalStoragePath();
    const std::string folder = internal ? internal : ".";
    const std::string storePath = folder + "/ringpour.db";
    if (auto sqlite = SqliteStore::Open(storePath, log_)) {
        store_ = std::move(sqlite);
    } else {
        log_.Error("Playing without saving: the store cannot be opened");
        // The core requires a store, so one in memory stands in: the game plays on, but progress
        // ends with the run.
        store_ = std::make_unique<engine::MemoryStore>();
    }
    audio_ = std::make_unique<desktop::SdlAudioDevice>(log_);

    app::Services services;
    services.files = &files_;
    services.store = store_.get();
    services.bridge = bridge_.get();
    services.audio = audio_.get();
    services.seed = SDL_GetPerformanceCounter();
    core_ = std::make_unique<app::AppCore>(services, log_);
    // Routed before Init, which empties the inbox into the session, so messages in by then reach
    // the first frame.
    jni::GameMessagesNative::Route(&core_->hostInbox());
    // The font comes out of the app package, once: what the UI needs stays on the CPU when a
    // context is lost.
    std::string fontError;
    if (!core_->frames().OpenFont(files_, fontError)) log_.Error("Labels are not drawn: " + fontError);
    surface_ = std::make_unique<GameSurface>(core_->frames(), GameSurface::Options{multisampledSurface_, 0}, log_);
    if (!surface_->Build()) return false;
    // Uses the window, the bridge and the surface, so it cannot move above their creation.
    RefreshSafeArea();
    if (!core_->Init()) return false;
    audio_->Open();
    // Taken last, so that loading time is not counted as play. From a zero start the first Frame
    // call would run its full six frames.
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void AndroidGame::RefreshSafeArea() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    const std::optional<std::string> insets = bridge_->CallStaticText(kActivityClass, "safeInsets", {});
    // When the host gives no answer, the empty text fails to parse and the default insets apply.
    box_ = SafeAreaBox({w, h}, ParseInsets(insets.value_or("")));
    // The picture depends on the box as well as on the game, so replacing the box invalidates what
    // was drawn.
    surface_->Invalidate();
}

void AndroidGame::Finger(TouchTracker::Phase phase, const SDL_TouchFingerEvent& finger) {
    using Type = app::AppEvent::Type;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // SDL reports fingers as fractions of the window: 0.5 across a drawable 1080 pixels wide is
    // 540. The box then turns display pixels into the game's virtual ones.
    const glm::vec2 display(finger.x * static_cast<float>(w), finger.y * static_cast<float>(h));
    const std::optional<engine::PointerInput> pointer = touches_.Finger(finger.fingerId, phase, box_.ToVirtual(display));
    // The tracker may answer with nothing, and then the core hears nothing of this finger event.
    if (!pointer) return;
    const Type type = pointer->type == engine::PointerInput::Type::Press     ? Type::Press
                      : pointer->type == engine::PointerInput::Type::Release ? Type::Release
                                                                             : Type::Move;
    core_->Event(app::AppEvent::Pointer(type, pointer->screen));
}

void AndroidGame::HandleEvent(const SDL_Event& e) {
    using Phase = TouchTracker::Phase;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            surface_->Stop();  // no GL call from here: the surface may go at any moment
            core_->Suspend();  // the store committed, the sound paused
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            core_->Resume();
            surface_->Start();
            RefreshSafeArea();
            // Drops the time spent away, which would otherwise reach the next Frame call as
            // elapsed play.
            lastTicks_ = SDL_GetPerformanceCounter();
            break;
        case SDL_RENDER_DEVICE_RESET: surface_->ContextLost(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSafeArea();
            break;
        case SDL_FINGERDOWN: Finger(Phase::Down, e.tfinger); break;
        case SDL_FINGERMOTION: Finger(Phase::Move, e.tfinger); break;
        case SDL_FINGERUP: Finger(Phase::Up, e.tfinger); break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the back key acts once.
            if (e.key.keysym.sym == SDLK_AC_BACK && !e.key.repeat) core_->Event(app::AppEvent::Back());
            break;
        default: break;
    }
}

int AndroidGame::Run() {
    if (!Setup()) return 1;
    while (!quit_) {
        SDL_Event e;
        // Paused in the background: wait for the app to come back (SDL blocks while the activity is
        // paused anyway).
        if (core_->paused()) {
            if (SDL_WaitEvent(&e)) HandleEvent(e);
            continue;
        }
        while (SDL_PollEvent(&e)) HandleEvent(e);
        const uint64_t now = SDL_GetPerformanceCounter();
        core_->Frame(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
        lastTicks_ = now;
        // After a swap the back buffer's contents are undefined, so a swap only follows a Draw
        // that returned true.
        if (core_->drawing() && surface_->Draw(box_)) SDL_GL_SwapWindow(window_);
        else SDL_Delay(4);  // nothing new to show: do not spin
    }
    return 0;
}

}  // namespace app::android
