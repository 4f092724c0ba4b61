#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/MeshBatch.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderLibrary.h"

namespace engine {
class Resources;
}

namespace platform::gl {

// Shop and victory icons drawn from the ring meshes themselves, so an icon always matches its skin:
// "Model/UI/<v>" is the default skin's variant v in colour, "Icon/<n>" skin n in plain grey and
// "Icon/Color_<n>" skin n in its colour. The ring is lit like the board and seen from above at a
// slant, on a transparent background.
class RingIconBaker {
public:
    RingIconBaker(ShaderLibrary& shaders, GpuMeshCache& meshes) : shaders_(shaders), meshes_(meshes), scratch_(shaders) {}
    void SetResources(engine::Resources* resources) { resources_ = resources; }

    struct Request {
        std::string suffix;  // the skin suffix naming the ring mesh and colour material
        bool colour;
    };
    // The ring a sprite name asks for, or nullopt for other names.
    static std::optional<Request> Parse(const std::string& spriteName);

    // The icon, top row first with straight alpha; an empty image for names that are not ring icons
    // or whose ring is not registered. Leaves the caller's framebuffer, viewport, program and blending
    // as they were.
    engine::RgbaImage Bake(const std::string& spriteName, glm::ivec2 pixels);

    static constexpr glm::vec4 kPlainColour{0.80f, 0.81f, 0.86f, 1};

private:
    ShaderLibrary& shaders_;
    GpuMeshCache& meshes_;
    engine::Resources* resources_ = nullptr;
    RenderTarget scratch_;
    MeshBatch batch_;
};

}  // namespace platform::gl
