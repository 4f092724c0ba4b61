#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/ui/FrameDescriber.h"
#include "game/art/SpriteArt.h"
#include "platform/gl/FrameRenderer.h"

namespace platform::desktop {

// A renderer fed as the game's shells feed it: a frame describer with the game's sprites, the font
// and a session's resources, describing the scene once for each frame drawn. Needs a current GL
// context.
struct GameFrames {
    engine::FrameDescriber describer;
    std::unique_ptr<gl::FrameRenderer> renderer;

    // Null, with the reason in `error`, when the shaders do not build.
    static std::unique_ptr<GameFrames> Create(gl::GlslDialect dialect, const engine::FileProvider& files,
                                              engine::Resources* resources, std::string& error) {
        auto frames = std::make_unique<GameFrames>();
        frames->renderer = gl::FrameRenderer::Begin(dialect);
        if (!frames->renderer->Ready(error)) return nullptr;
        std::string fontError;
        EXPECT_TRUE(frames->describer.OpenFont(files, fontError)) << fontError;
        game::SpriteArt::Install(frames->describer.sprites());
        frames->describer.SetResources(resources);
        return frames;
    }
    gl::FrameRenderer::Stats Render(engine::Scene& scene, glm::ivec2 size) {
        return renderer->Render(describer.Describe(scene, size));
    }
};

}  // namespace platform::desktop
