#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/RgbaImage.h"

namespace engine {
class Resources;
}

namespace game {

// The shop's and the victory screen's skin icons: a short stack of the skin's own rings, painted on
// the CPU from the ring mesh (so an icon always matches its skin, a run without a GPU has it, and
// every backend shows the same picture). "Model/UI/<v>" is the default skin's variant v in colour,
// "Icon/Color_<n>" skin n in its colour and "Icon/<n>" skin n in plain grey. The stack is seen from
// above at a slant, lit like the board (per corner, blended across each triangle), with a soft
// shadow under it, on a transparent background. The sprite atlas keeps each picture it is given, so
// a skin's icon is painted once per size shown.
class RingIcon {
public:
    struct Request {
        std::string suffix;  // the skin suffix naming the ring mesh and colour material
        bool colour;
    };
    // The ring a sprite name asks for, or nullopt for other names.
    static std::optional<Request> Parse(const std::string& spriteName);

    // The icon for a sprite name at `pixels`; an empty image for names that are not ring icons or
    // whose ring is not registered.
    static engine::RgbaImage Paint(const engine::Resources& resources, const std::string& spriteName, glm::ivec2 pixels);

    // How a ring's surface looks in the picture.
    struct Surface {
        glm::vec3 colour{0.8f};
        float gloss = 0.6f;
        float shininess = 48;
    };
    // The stack of `mesh` (generated from its shape when it has no vertices) at `pixels`.
    static engine::RgbaImage PaintStack(const engine::Mesh& mesh, const Surface& surface, glm::ivec2 pixels);

    static constexpr int kRings = 3;
    static constexpr glm::vec3 kPlainColour{0.80f, 0.81f, 0.86f};
};

}  // namespace game
