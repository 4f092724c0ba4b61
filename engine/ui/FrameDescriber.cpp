#include "engine/ui/FrameDescriber.h"

#include "engine/files/FileProvider.h"

namespace engine {

bool FrameDescriber::OpenFont(const FileProvider& files, std::string& error) {
    if (!ui_.OpenFont(files, kFontFile, error)) return false;
    ui_.UseGlyphCache(files, kGlyphCacheFile, glyphCacheProblem_);
    return true;
}

const FrameDescription& FrameDescriber::Describe(Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    frame_.pixels = glm::max(pixels, glm::ivec2(1));
    frame_.meshes = MeshDrawList::Of(scene);
    frame_.uiElements = ui_.Build(scene, frame_.pixels, overlay, frame_.ui);
    frame_.uiAnimating = ui_.animating();
    frame_.atlas = &ui_.atlas();
    return frame_;
}

}  // namespace engine
