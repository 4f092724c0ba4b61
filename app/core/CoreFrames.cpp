/*
 * Hands the session's current scene to one describer, together with the pixel size and the shell's
 * overlay wrapped anew for each request.
 */
#include "app/core/CoreFrames.h"

#include "game/art/SpriteArt.h"
#include "game/scene/GameSession.h"

namespace app {

CoreFrames::CoreFrames(game::GameSession& session) : session_(session) {
    game::SpriteArt::Install(describer_.sprites());
    describer_.SetResources(&session_.resources());
}

bool CoreFrames::OpenFont(const engine::FileProvider& files, std::string& error) { return describer_.OpenFont(files, error); }

engine::FrameDescriber::Overlay CoreFrames::PaintOverlay() {
    if (!overlay_) return {};
    // The wrapper reads overlay_ when the painter runs, not here, and holds this, so it must not
    // outlive the object.
    return [this](engine::UiPainter& painter) { overlay_(painter, describer_.sprites()); };
}

const engine::FrameDescription& CoreFrames::Describe(glm::ivec2 pixels) {
    return describer_.Describe(session_.scene(), pixels, PaintOverlay());
}

std::future<void> CoreFrames::DescribeBoardFirst(glm::ivec2 pixels) {
    return describer_.DescribeBoardFirst(session_.scene(), pixels, PaintOverlay());
}

}  // namespace app
