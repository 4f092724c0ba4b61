#include "engine/ui/FrameDescriber.h"

#include "engine/files/FileProvider.h"

namespace engine {

namespace {
// The browser build runs on the page's one thread: there the UI is painted before the board is drawn.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kUiOnItsOwnThread = false;
#else
constexpr bool kUiOnItsOwnThread = true;
#endif
}  // namespace

bool FrameDescriber::OpenFont(const FileProvider& files, std::string& error) {
    if (!ui_.OpenFont(files, kFontFile, error)) return false;
    ui_.UseGlyphCache(files, kGlyphCacheFile, glyphCacheProblem_);
    return true;
}

const FrameDescription& FrameDescriber::Describe(Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    DescribeBoard(scene, pixels);
    DescribeUi(scene, overlay);
    return frame_;
}

std::future<void> FrameDescriber::DescribeBoardFirst(Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    DescribeBoard(scene, pixels);
    // Painting the UI touches neither the 3D list nor any GPU: on a first frame that is every
    // sprite, icon and glyph the frame shows, painted while the board is drawn.
    if (kUiOnItsOwnThread) return std::async(std::launch::async, [this, &scene, overlay] { DescribeUi(scene, overlay); });
    DescribeUi(scene, overlay);
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}

void FrameDescriber::DescribeBoard(Scene& scene, glm::ivec2 pixels) {
    frame_.pixels = glm::max(pixels, glm::ivec2(1));
    frame_.meshes = MeshDrawList::Of(scene);
}

void FrameDescriber::DescribeUi(Scene& scene, const Overlay& overlay) {
    frame_.uiElements = ui_.Build(scene, frame_.pixels, overlay, frame_.ui);
    frame_.uiAnimating = ui_.animating();
    frame_.atlas = &ui_.atlas();
}

}  // namespace engine
