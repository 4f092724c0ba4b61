#pragma once
#include <string>

#include "platform/gl/GlShader.h"

namespace platform::gl {

// Every shader program the renderer uses, built for one GLSL dialect. The mesh programs draw many
// copies of one mesh at once: location 0 position, 1 normal, and per copy 2-5 the model matrix's
// columns, 6-8 the normal matrix's, 9 colour, 10 second colour, 11 (gloss, shininess). The other
// programs take a unit quad at location 0 and their per-copy values from location 2 on.
class ShaderLibrary {
public:
    // Builds all programs; false (with the compiler's message in `error`) when one fails.
    bool Build(GlslDialect dialect, std::string& error);

    GlShader lit;       // soft wrapped diffuse, hemisphere ambient, Blinn specular, rim light
    GlShader gradient;  // vertical blend from `color` (top of the mesh) to `color2` (bottom)
    GlShader unlit;     // flat colour
    GlShader shadow;    // soft round blob lying on a horizontal plane
    GlShader confetti;  // spinning, tumbling paper squares
    GlShader ui;        // rounded rectangles, gradients, borders and textured quads in pixels
    GlShader copy;      // a texture onto the whole viewport (showing a finished frame)
    GlShader resolve;   // averages a multisampled texture's samples; desktop GL only (id 0 on ES)
};

}  // namespace platform::gl
