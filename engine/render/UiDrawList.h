#pragma once
#include <algorithm>
#include <optional>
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

// The pixel rectangle (x, y, width, height; origin bottom left) that covers every quad in which two
// UI lists of the same structure (same target, batches and quad count) differ, as they are drawn
// before and after; an empty rectangle when they are the same. None when the structure differs, so
// that the whole UI must be drawn again.
inline std::optional<glm::ivec4> ChangedArea(const UiDrawList& before, const UiDrawList& after) {
    if (before.target != after.target || before.batches != after.batches ||
        before.vertices.size() != after.vertices.size())
        return std::nullopt;
    glm::vec2 low(after.target), high(0);
    for (size_t q = 0; q + 4 <= after.vertices.size(); q += 4) {
        if (std::equal(after.vertices.begin() + static_cast<long>(q), after.vertices.begin() + static_cast<long>(q + 4),
                       before.vertices.begin() + static_cast<long>(q)))
            continue;
        for (size_t v = q; v < q + 4; ++v) {
            low = glm::min(low, glm::min(before.vertices[v].position, after.vertices[v].position));
            high = glm::max(high, glm::max(before.vertices[v].position, after.vertices[v].position));
        }
    }
    if (high.x <= low.x || high.y <= low.y) return glm::ivec4(0);
    // Whole pixels, one more on each side for the edge pixels a quad only touches.
    const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(low)) - 1, glm::ivec2(0), after.target);
    const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(high)) + 1, glm::ivec2(0), after.target);
    return glm::ivec4(from, to - from);
}

}  // namespace engine
