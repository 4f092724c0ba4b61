// The UI atlas: pictures land where their regions say, never overlap, spill onto new pages, and the
// record of what changed tells a backend exactly what to upload.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/UiAtlas.h"

namespace enginetest {
namespace {

using engine::AtlasRegion;
using engine::RgbaImage;
using engine::UiAtlas;

// Four bytes go in per pixel, so the buffer ends up size.x * size.y * 4 bytes long. One colour
// throughout lets a test recognise a picture from any texel of it.
RgbaImage Solid(glm::ivec2 size, glm::u8vec4 colour) {
    RgbaImage image;
    image.size = size;
    for (int i = 0; i < size.x * size.y; ++i) image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

// Pages are stored row by row, kPageSize pixels wide and four bytes each, so texel (3, 2) starts
// at byte (2 * kPageSize + 3) * 4. There is no range check: the position has to lie within the
// rows the page holds.
glm::u8vec4 PixelAt(const UiAtlas& atlas, int page, glm::ivec2 at) {
    const uint8_t* p = &atlas.page(page).pixels[(static_cast<size_t>(at.y) * UiAtlas::kPageSize + at.x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Scales uv back to whole texels as (left, top, right, bottom), with right and bottom just past
// the picture. Rounding is needed because the fractions are floats, and plain truncation could
// land one texel short.
glm::ivec4 Texels(const AtlasRegion& r) { return glm::ivec4(glm::round(r.uv * static_cast<float>(UiAtlas::kPageSize))); }

TEST(UiAtlasTest, PicturesLandWhereTheirRegionsSayAndDoNotOverlap) {
    UiAtlas atlas;
    struct Case {
        glm::ivec2 size;
        glm::u8vec4 colour;
    };
    // Sizes mix near-equal, wide, tall, single-pixel and large pictures, and each has its own
    // colour, so a picture written over another shows up as a wrong corner texel.
    const std::vector<Case> cases = {{{40, 40}, {255, 0, 0, 255}},   {{40, 38}, {0, 255, 0, 255}},
                                     {{300, 20}, {0, 0, 255, 128}},  {{17, 90}, {10, 20, 30, 40}},
                                     {{1, 1}, {200, 100, 50, 255}},  {{512, 512}, {9, 9, 9, 9}}};
    std::vector<AtlasRegion> regions;
    for (const Case& c : cases) regions.push_back(atlas.Add(Solid(c.size, c.colour)));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const AtlasRegion& r = regions[i];
        ASSERT_TRUE(r);
        EXPECT_EQ(r.size, cases[i].size);
        const glm::ivec4 t = Texels(r);
        EXPECT_EQ(glm::ivec2(t.z - t.x, t.w - t.y), cases[i].size);
        // Every corner texel inside holds the picture; the gutter just outside stays clear.
        for (glm::ivec2 at : {glm::ivec2(t.x, t.y), glm::ivec2(t.z - 1, t.y), glm::ivec2(t.x, t.w - 1), glm::ivec2(t.z - 1, t.w - 1)})
            EXPECT_EQ(PixelAt(atlas, r.page, at), cases[i].colour);
        // Only the texels to the left and above are read. This relies on a gutter along the page's
        // own border too: a region starting at column 0 or row 0 would make these reads miss the
        // row or the page.
        EXPECT_EQ(PixelAt(atlas, r.page, {t.x - 1, t.y}), glm::u8vec4(0));
        EXPECT_EQ(PixelAt(atlas, r.page, {t.x, t.y - 1}), glm::u8vec4(0));
        for (size_t j = 0; j < i; ++j) {
            const glm::ivec4 o = Texels(regions[j]);
            // Two pictures on one page are apart if, on at least one axis, one ends a full gutter
            // before the other begins. Touching edges are therefore not enough, while pictures on
            // different pages pass at once.
            const bool apart = regions[j].page != r.page || o.z + UiAtlas::kGutter <= t.x || t.z + UiAtlas::kGutter <= o.x ||
                               o.w + UiAtlas::kGutter <= t.y || t.w + UiAtlas::kGutter <= o.y;
            EXPECT_TRUE(apart) << "overlaps picture " << j;
        }
    }
}

TEST(UiAtlasTest, AFullPageSpillsOntoANewOneAndOversizedOrEmptyPicturesGetNoRegion) {
    UiAtlas atlas;
    // Half a page less two gutters leaves room for two pictures a row and two rows, gutters
    // included. Four fill page 0 and the fifth has to open page 1.
    const int side = UiAtlas::kPageSize / 2 - 2 * UiAtlas::kGutter;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(atlas.Add(Solid({side, side}, {1, 2, 3, 4})).page, 0);
    EXPECT_EQ(atlas.Add(Solid({side, side}, {1, 2, 3, 4})).page, 1);
    EXPECT_EQ(atlas.pageCount(), 2);
    // A picture as wide as the page leaves no room for gutters, so even a new page could not hold
    // it. The page count is checked again below because a refused picture must not leave an extra
    // page behind.
    EXPECT_FALSE(atlas.Add(Solid({UiAtlas::kPageSize, 4}, {1, 1, 1, 1})));
    EXPECT_FALSE(atlas.Add(RgbaImage{}));
    EXPECT_EQ(atlas.pageCount(), 2);
}

TEST(UiAtlasTest, TheChangedBoxCoversWhatWasAddedSinceTheLastUpload) {
    UiAtlas atlas;
    const AtlasRegion a = atlas.Add(Solid({30, 30}, {5, 5, 5, 5}));
    // Uploading empties the changed box, so the box read further down is built from b and c alone.
    atlas.MarkUploaded(0);
    EXPECT_FALSE(atlas.page(0).changed());
    const AtlasRegion b = atlas.Add(Solid({60, 10}, {6, 6, 6, 6}));
    const AtlasRegion c = atlas.Add(Solid({10, 200}, {7, 7, 7, 7}));
    const glm::ivec4 dirty = atlas.page(0).dirty;
    ASSERT_TRUE(atlas.page(0).changed());
    for (const AtlasRegion& r : {b, c}) {
        const glm::ivec4 t = Texels(r);
        EXPECT_LE(dirty.x, t.x);
        EXPECT_LE(dirty.y, t.y);
        EXPECT_GE(dirty.z, t.z);
        EXPECT_GE(dirty.w, t.w);
    }
    // The picture uploaded before lies outside it unless it shares rows and columns with the new ones.
    const glm::ivec4 old = Texels(a);
    // Fails only if the box contains the whole of the old picture; a partial overlap is accepted.
    EXPECT_FALSE(dirty.x <= old.x && dirty.y <= old.y && dirty.z >= old.z && dirty.w >= old.w);

    const uint64_t generation = atlas.generation();
    atlas.Clear();
    EXPECT_NE(atlas.generation(), generation);
    // The page keeps only the rows it used; all of them are to be uploaded again, cleared.
    EXPECT_EQ(atlas.page(0).dirty, glm::ivec4(0, 0, UiAtlas::kPageSize, atlas.page(0).rows()));
    // The regions are plain values and can still be read after Clear. Their bottom edges must lie
    // within the kept rows, or old pixels would remain in the backend's copy.
    for (const AtlasRegion& r : {a, b, c}) EXPECT_LE(Texels(r).w, atlas.page(0).rows());
    EXPECT_EQ(PixelAt(atlas, 0, glm::ivec2(Texels(b))), glm::u8vec4(0));
}

}  // namespace
}  // namespace enginetest
