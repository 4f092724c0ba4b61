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
    // The mesh programs' shadings (`uShading`): `lit` draws the first, `plain` the others, a
    // vertical blend from `color` (top of the mesh) to `color2` (bottom) and a flat colour.
    enum class MeshShading : int { Lit = 0, Gradient = 1, Flat = 2 };
    // Builds the programs any first frame draws with; false (with the compiler's message in
    // `error`) when one fails. The others wait for BuildRest, so a first launch, whose shader cache
    // is empty, compiles only what it shows first.
    bool Build(GlslDialect dialect, std::string& error);
    // Build in two halves: Begin hands every one of those programs to the driver and flushes, so they
    // compile together (in a browser, in its GPU process while the game builds its scene); Finish
    // waits for them and reports the first that failed. No program is used before Finish.
    void Begin(GlslDialect dialect);
    bool Finish(std::string& error);
    bool finished() const { return finished_; }
    // Builds the programs Build left (the confetti); called once the first frame is up, and at the
    // latest by the first draw that needs them. A failure is kept in restError().
    void BuildRest();
    // The confetti program, built first if it is not yet.
    GlShader& Confetti() {
        BuildRest();
        return confetti;
    }
    const std::string& restError() const { return restError_; }

    GlShader lit;       // soft wrapped diffuse, hemisphere ambient, Blinn specular, rim light
    GlShader plain;     // the gradient and flat shadings, chosen by `uShading` (MeshShading)
    GlShader shadow;    // soft round blob lying on a horizontal plane
    GlShader confetti;  // spinning, tumbling paper squares
    GlShader ui;        // rounded rectangles, gradients, borders and textured quads in pixels
    GlShader copy;      // a texture onto the whole viewport (showing a finished frame)
    GlShader resolve;   // averages a multisampled texture's samples; desktop GL only (id 0 on ES)

private:
    GlslDialect dialect_ = GlslDialect::Core33;
    bool restBuilt_ = false;
    bool finished_ = false;
    std::string restError_;
};

}  // namespace platform::gl
