#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One corner of a UI quad, in target pixels (origin bottom left, y up). The fragment stage needs the
// point's place inside its quad (`local`, pixels from the centre along the quad's axes) to draw
// rounded corners, soft edges, fills and signed-distance glyphs.
struct UiVertex {
    glm::vec2 position{0};
    glm::vec2 local{0};
    glm::vec2 uv{0};
    glm::vec2 half{0};         // the quad's half size, pixels
    glm::vec4 shape{0};        // shapes: corner radius, border, softness (pixels), fill share;
                               // glyphs: screen pixels per distance unit, outline grow, softness, fill
    glm::vec4 top{1}, bottom{1};  // colour at the top and bottom edge (straight alpha)
    glm::vec4 mode{0};         // what the texture holds (UiVertex::Mode), grey share, brightness, 0
    bool operator==(const UiVertex&) const = default;

    enum Mode { kShape = 0, kPicture = 1, kGlyph = 2 };
};

// A run of quads drawn together: all with the same atlas page (-1: none needed).
struct UiBatch {
    int page = -1;
    int first = 0;  // vertex index
    int count = 0;  // vertices
    bool operator==(const UiBatch&) const = default;
};

// The UI of one frame, backend-neutral: four vertices per quad (corners bottom left, bottom right,
// top right, top left: two triangles 0-1-2 and 0-2-3), drawn in order over the atlas pages.
struct UiDrawList {
    glm::ivec2 target{1};
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    int quads() const { return static_cast<int>(vertices.size() / 4); }
    void Clear(glm::ivec2 pixels) {
        target = pixels;
        vertices.clear();
        batches.clear();
    }
    bool operator==(const UiDrawList&) const = default;
};

}  // namespace engine
