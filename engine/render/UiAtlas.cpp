/*
 * Packs pictures into shelves on CPU pages. Add pads the picture with a gutter, tries Place on
 * each page in order and opens a new page when none has room; it then copies the pixels, widens
 * the page's dirty box and returns texture coordinates. Clear empties the pages but keeps them for
 * reuse, so earlier regions no longer hold their pictures.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool UiAtlas::Place(Page& page, glm::ivec2 size, glm::ivec2& at) {
    // The lowest shelf it fits in without wasting more than a third of the shelf's height.
    for (Page::Shelf& shelf : page.shelves) {
        // On a 30-row shelf a 20-row cell is accepted (60 is not below 60), while a 19-row one is
        // passed over (57 < 60).
        if (size.y > shelf.height || size.y * 3 < shelf.height * 2 || shelf.x + size.x > kPageSize) continue;
        at = {shelf.x, shelf.y};
        shelf.x += size.x;
        return true;
    }
    if (page.top + size.y > kPageSize || size.x > kPageSize) return false;
    page.shelves.push_back({page.top, size.y, size.x});
    at = {0, page.top};
    page.top += size.y;
    return true;
}

AtlasRegion UiAtlas::Add(const RgbaImage& image) {
    if (image.empty()) return {};
    const glm::ivec2 cell = image.size + 2 * kGutter;
    if (cell.x > kPageSize || cell.y > kPageSize) return {};
    glm::ivec2 at{0};
    size_t index = 0;
    while (index < pages_.size() && !Place(pages_[index], cell, at)) ++index;
    if (index == pages_.size()) {
        pages_.emplace_back();
        // The size check above guarantees that an empty page has room, so the result needs no
        // test.
        Place(pages_.back(), cell, at);
    }
    Page& page = pages_[index];
    const size_t used = static_cast<size_t>(page.top) * kPageSize * 4;
    if (page.pixels.size() < used) page.pixels.resize(used, 0);
    const glm::ivec2 origin = at + kGutter;
    const size_t row = static_cast<size_t>(image.size.x) * 4;
    for (int y = 0; y < image.size.y; ++y)
        std::memcpy(&page.pixels[(static_cast<size_t>(origin.y + y) * kPageSize + origin.x) * 4],
                    &image.pixels[static_cast<size_t>(y) * row], row);
    const glm::ivec4 box(at, at + cell);
    // An unchanged page's box may be all zeros, and a union with that would stretch the area to
    // the page's corner.
    page.dirty = page.changed() ? glm::ivec4(glm::min(glm::ivec2(page.dirty), glm::ivec2(box)),
                                              glm::max(glm::ivec2(page.dirty.z, page.dirty.w), glm::ivec2(box.z, box.w)))
                                : box;
    AtlasRegion region;
    region.page = static_cast<int>(index);
    region.size = image.size;
    const float k = 1.0f / kPageSize;
    region.uv = glm::vec4(glm::vec2(origin) * k, glm::vec2(origin + image.size) * k);
    return region;
}

void UiAtlas::Clear() {
    for (Page& page : pages_) {
        std::fill(page.pixels.begin(), page.pixels.end(), 0);
        page.shelves.clear();
        page.top = 0;
        page.dirty = {0, 0, kPageSize, page.rows()};
    }
    ++generation_;
}

}  // namespace engine
