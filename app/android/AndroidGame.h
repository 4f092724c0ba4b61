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
namespace app {
class AppCore;
}
namespace platform::jni {
class JniBridge;
}
namespace platform::desktop {
class SdlAudioDevice;
}

namespace platform::android {
class GameSurface;
}

namespace app::android {

using platform::android::GameSurface;
using platform::android::SafeAreaBox;
using platform::android::SdlAssetFiles;
using platform::android::TouchTracker;
namespace jni = platform::jni;
namespace desktop = platform::desktop;

// The game on an Android phone, a shell over the app core on SDL2's activity: a portrait
// full-screen window with a GL ES 3.0 context on a multisampled surface where the device offers one
// (frames are drawn straight into it), the store in the app's internal storage, the assets from the
// package, the host class through JNI, touches by finger, the game area inside the display's safe
// area, and the back key (SDL's back-button hint).
//
// To the background the core commits the store and pauses the sound, and the surface stops every
// GL call; back in front, a context lost meanwhile (SDL makes a new one and reports a render-device
// reset) gets its objects rebuilt, and play goes on where it was.
class AndroidGame {
public:
    AndroidGame();
    ~AndroidGame();
    // Runs until the activity ends; the exit status.
    int Run();

private:
    bool Setup();
    bool OpenWindow();
    void HandleEvent(const SDL_Event& event);
    void Finger(TouchTracker::Phase phase, const SDL_TouchFingerEvent& finger);
    void RefreshSafeArea();

    engine::Log log_;
    SdlAssetFiles files_;
    TouchTracker touches_;
    SafeAreaBox box_{{1080, 1920}, {}};
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<jni::JniBridge> bridge_;
    std::unique_ptr<desktop::SdlAudioDevice> audio_;
    std::unique_ptr<app::AppCore> core_;
    std::unique_ptr<GameSurface> surface_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    bool multisampledSurface_ = false;
    bool quit_ = false;
    uint64_t lastTicks_ = 0;
};

}  // namespace app::android
