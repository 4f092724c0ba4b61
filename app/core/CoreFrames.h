#pragma once
#include <functional>
#include <string>

#include "engine/render/FrameSource.h"
#include "engine/ui/FrameDescriber.h"

namespace engine {
class FileProvider;
class SpriteAtlas;
class UiPainter;
}  // namespace engine
namespace game {
class GameSession;
}

namespace app {

// The game's frames as a shell's presenter takes them: the core's scene described with the game's
// font and pictures, and whatever the shell paints over it (its host's screens). What painting needs
// stays here, on the CPU, so a presenter that loses its device draws again from it.
class CoreFrames : public engine::FrameSource {
public:
    // Paints over the game's UI (the host's own screens), with the sprites the game's UI uses.
    using Overlay = std::function<void(engine::UiPainter&, engine::SpriteAtlas&)>;

    explicit CoreFrames(game::GameSession& session);
    // Reads the game's font through `files` (its baked glyphs where they ship); false, with the
    // reason, when there is none: labels are then not drawn.
    bool OpenFont(const engine::FileProvider& files, std::string& error);
    // Why the shipped glyph cache was not taken (empty when it was, or when there is none).
    const std::string& glyphCacheProblem() const { return describer_.glyphCacheProblem(); }
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    const engine::FrameDescription& Describe(glm::ivec2 pixels) override;
    std::future<void> DescribeBoardFirst(glm::ivec2 pixels) override;
    const engine::FrameDescription& last() const override { return describer_.last(); }
    void WarmUp() override { describer_.PreloadGlyphs(); }

private:
    engine::FrameDescriber::Overlay PaintOverlay();
    game::GameSession& session_;
    engine::FrameDescriber describer_;
    Overlay overlay_;
};

}  // namespace app
