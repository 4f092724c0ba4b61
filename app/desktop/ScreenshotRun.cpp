/*
 * Plays a scenario on the virtual clock, draws one frame of it without a window and stores it as a
 * PNG. Run prepares the runner and the game's state, then Render makes a GL context, presents the
 * core's frames and reads the pixels back. Render signals failure with an empty image, which Run
 * turns into a line on standard error and status 1.
 */
#include "app/desktop/ScreenshotRun.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/runner/ScenarioRunner.h"
#include "platform/desktop/host/HostOverlay.h"
#include "platform/desktop/input/Letterbox.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/gl/FramePresenter.h"

namespace app::desktop {

namespace gl = platform::gl;
using platform::desktop::Letterbox;
using platform::desktop::OffscreenGl;

engine::RgbaImage ScreenshotRun::Render(runner::ScenarioRunner& runner, glm::ivec2 size, std::string& error,
                                const HostOverlay* overlay) {
    app::AppCore& core = runner.core();
    if (!core.running()) {
        error = "the game is not running";
        return {};
    }
    // Desktop GL is tried first, then ES, and the dialect must follow the context that was made
    // because the shaders are built for it. The first attempt's text may remain in error after the
    // second succeeds, so callers test the image instead.
    std::unique_ptr<OffscreenGl> gl = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    gl::GlslDialect dialect = gl::GlslDialect::Core33;
    if (!gl) {
        gl = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
        dialect = gl::GlslDialect::Es30;
    }
    if (!gl) return {};
    std::string fontError;
    engine::RgbaImage image;
    {
        // The presenter ends with this block, while the context it draws with still exists.
        gl::FramePresenter presenter({});
        if (!presenter.Build(dialect, error)) return {};
        CoreFrames& frames = core.frames();
        if (!frames.OpenFont(runner.files(), fontError)) std::cerr << "ringpour: labels are not drawn: " << fontError << "\n";
        if (overlay)
            frames.SetOverlay([overlay](engine::UiPainter& painter, engine::SpriteAtlas& sprites) { overlay->Draw(painter, sprites); });
        presenter.Draw(frames, Letterbox(size, size).viewportSize());
        // Dropped after drawing so that the core's frames do not keep the caller's overlay
        // pointer.
        frames.SetOverlay({});
        image = presenter.ReadImage();
    }
    return image;
}

int ScreenshotRun::Run() {
    runner::ScenarioRunner::Options o;
    o.assetDir = options_.assetDir;
    o.dataDir = options_.dataDir;
    o.seed = options_.seed;
    o.diagnostics = options_.diagnostics;
    // The trace is not wanted here; failures still say why on standard error.
    std::ostringstream trace;
    runner::ScenarioRunner runner(o, trace);
    if (!options_.scriptPath.empty()) {
        std::ifstream file;
        if (options_.scriptPath != "-") {
            file.open(options_.scriptPath);
            if (!file) {
                std::cerr << "ringpour: cannot read the script " << options_.scriptPath << "\n";
                return 1;
            }
        }
        // For "-" the file stays unopened and standard input is read.
        if (runner.Run(options_.scriptPath == "-" ? std::cin : file) != 0) {
            // Only the trace's last line is reported as the reason: of lines a, b and c, c is
            // printed.
            std::string last, line;
            std::istringstream lines(trace.str());
            while (std::getline(lines, line)) last = line;
            std::cerr << "ringpour: the script failed: " << last << "\n";
            return 1;
        }
    }
    // Without a script, or after one that leaves the game not running, it is started and advanced
    // so there is a scene to draw. A failed start is caught by Render's own running check.
    if (!runner.core().running()) {
        runner.Execute("start");
        runner.Execute("advance 1");
    }
    std::string error;
    const engine::RgbaImage image = Render(runner, {options_.width, options_.height}, error);
    if (image.empty()) {
        std::cerr << "ringpour: cannot render offscreen: " << error << "\n";
        return 1;
    }
    if (!gl::PngFile::Write(options_.screenshotPath, image, error)) {
        std::cerr << "ringpour: " << error << "\n";
        return 1;
    }
    // Prints the image's own size, since Render draws at the letterbox's viewport size, not
    // directly at the requested one.
    std::cerr << "ringpour: wrote " << options_.screenshotPath << " (" << image.size.x << " x " << image.size.y << ")\n";
    return 0;
}

}  // namespace app::desktop
