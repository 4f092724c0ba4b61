#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/android/shell/SafeAreaBox.h"
#include "platform/android/shell/SdlAssetFiles.h"
#include "platform/android/shell/TouchTracker.h"

namespace engine {
class KeyValueStore;
}
namespace game {
class GameSession;
}
namespace platform::gl {
class FrameRenderer;
}
namespace platform::jni {
class JniBridge;
}
namespace platform::desktop {
class SdlAudioDevice;
}

namespace platform::android {

// The game on an Android phone, on SDL2's activity: a portrait full-screen window with a GL ES 3.0
// context on a multisampled surface where the device offers one (the frame is drawn straight into
// it), the store in the app's internal storage, the assets from the package, the host class through
// JNI, touches by finger, the game area inside the display's safe area, and the back key.
//
// Going to the background commits nothing by itself (every store write is committed when made),
// pauses the sound and stops every GL call until the app is in front again; a GL context lost
// meanwhile (SDL then makes a new one and reports a render-device reset) gets its objects rebuilt.
class AndroidGame {
public:
    AndroidGame();
    ~AndroidGame();
    // Runs until the activity ends; the exit status.
    int Run();

private:
    bool Setup();
    bool OpenWindow();
    bool MakeRenderer();
    void HandleEvent(const SDL_Event& event);
    void Finger(TouchTracker::Phase phase, const SDL_TouchFingerEvent& finger);
    void EnterBackground();
    void EnterForeground();
    void RebuildGl();
    void RefreshSafeArea();
    void DrawIfChanged();

    engine::Log log_;
    SdlAssetFiles files_;
    TouchTracker touches_;
    SafeAreaBox box_{{1080, 1920}, {}};
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<jni::JniBridge> bridge_;
    std::unique_ptr<desktop::SdlAudioDevice> audio_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<gl::FrameRenderer> renderer_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    bool multisampledSurface_ = false;  // drawn straight into the window, else through the offscreen target
    bool background_ = false;
    bool quit_ = false;
    bool dirty_ = true;
    uint64_t lastHash_ = 0;
    uint64_t lastTicks_ = 0;
};

}  // namespace platform::android
