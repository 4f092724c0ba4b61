#pragma once
#include <string>

#include "platform/desktop/render/GlShader.h"

namespace platform::desktop {

// Every shader program the renderer uses, built for one GLSL dialect. Vertex layout of the 3D
// programs: location 0 position, location 1 normal. The 2D programs take a unit quad at location 0.
class ShaderLibrary {
public:
    // Builds all programs; false (with the compiler's message in `error`) when one fails.
    bool Build(GlslDialect dialect, std::string& error);

    GlShader lit;       // soft wrapped diffuse, hemisphere ambient, Blinn specular, rim light
    GlShader gradient;  // vertical blend from `color` (top of the mesh) to `color2` (bottom)
    GlShader unlit;     // flat colour
    GlShader shadow;    // soft round blob lying on a horizontal plane
    GlShader ui;        // rounded rectangles, gradients, borders and textured quads in pixels
};

}  // namespace platform::desktop
