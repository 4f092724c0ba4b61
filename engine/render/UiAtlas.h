#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"

namespace engine {

// A place in the UI atlas: which page, and the picture's corners as texture coordinates (left, top,
// right, bottom; top row first). An empty region (page < 0) is no picture.
struct AtlasRegion {
    int page = -1;
    glm::vec4 uv{0};
    glm::ivec2 size{0};
    explicit operator bool() const { return page >= 0; }
    bool operator==(const AtlasRegion&) const = default;
};

// Every picture the UI shows (sprites, icons, glyphs) packed into a few square RGBA pages kept on
// the CPU. A GPU backend mirrors the pages as textures: it uploads what changed since it last looked
// (`dirty`), and all of a page again after it lost its device objects. Pictures are packed in
// shelves, with a clear gutter so filtering never bleeds a neighbour in.
class UiAtlas {
public:
    struct Page {
        // The rows the shelves use so far (at most kPageSize), kPageSize RGBA texels each, top row
        // first: a fresh page costs only what its pictures fill, not four megabytes of zeros.
        std::vector<uint8_t> pixels;
        glm::ivec4 dirty{0};          // x0, y0, x1, y1 changed since MarkUploaded (empty when x0 >= x1)
        struct Shelf {
            int y, height, x;
        };
        std::vector<Shelf> shelves;
        int top = 0;  // first row no shelf uses
        bool changed() const { return dirty.x < dirty.z && dirty.y < dirty.w; }
        int rows() const { return static_cast<int>(pixels.size() / (static_cast<size_t>(kPageSize) * 4)); }
    };

    // Copies the picture in; starts a new page when the open ones are full. An empty region for an
    // empty picture or one larger than a page.
    AtlasRegion Add(const RgbaImage& image);
    // Forgets every picture (the holders of regions must forget theirs: `generation` changes).
    void Clear();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int i) const { return pages_[static_cast<size_t>(i)]; }
    void MarkUploaded(int i) { pages_[static_cast<size_t>(i)].dirty = glm::ivec4(0); }
    // Changes whenever Clear drops the pictures.
    uint64_t generation() const { return generation_; }

    static constexpr int kPageSize = 1024;
    static constexpr int kGutter = 2;

private:
    bool Place(Page& page, glm::ivec2 size, glm::ivec2& at);
    std::vector<Page> pages_;
    uint64_t generation_ = 0;
};

}  // namespace engine
