#pragma once
#include <string>

#include "app/desktop/DesktopOptions.h"
#include "platform/gl/PngFile.h"

namespace runner {
class ScenarioRunner;
}

namespace platform::desktop {
class HostOverlay;
}

namespace app::desktop {

using platform::desktop::HostOverlay;
using platform::gl::RgbaImage;

// The game on the virtual clock, rendered offscreen into a PNG: the headless scenario runner plays
// the script (or just starts the game and lets a second pass), then one frame of its scene is drawn
// through EGL without any window or display.
class ScreenshotRun {
public:
    explicit ScreenshotRun(const DesktopOptions& options) : options_(options) {}
    // 0 when the picture was written; 1 when the script failed or nothing could be drawn or written.
    // Reasons go to standard error.
    int Run();
    // Renders the runner's current scene at `size` (shrunk to the largest 9:16 picture that fits),
    // with the desktop host's screen over it when `overlay` is given. An empty image, with the reason
    // in `error`, when no GL context can be made.
    static engine::RgbaImage Render(runner::ScenarioRunner& runner, glm::ivec2 size, std::string& error,
                            const HostOverlay* overlay = nullptr);

private:
    DesktopOptions options_;
};

}  // namespace app::desktop
