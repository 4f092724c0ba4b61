// Glyph pictures baked ahead and taken from a cache file must be exactly the pictures the font
// bakes at run time, and a file that does not fit the font or is damaged must be refused whole.
#include "engine/ui/GlyphCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/UiAtlas.h"
#include "engine/ui/FontAtlas.h"

namespace {

using engine::FontAtlas;
using engine::GlyphCache;
using engine::UiAtlas;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty vector and
// no error, which is why the first test asserts that there are bytes before it opens them.
std::vector<uint8_t> FontBytes() {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings FontAtlas bakes with. A cache written by hand in these tests needs the same ones,
// or UseCache would refuse it before the point under test is reached.
GlyphCache::Settings Settings() {
    return {FontAtlas::kBakePixels, FontAtlas::kSpread, FontAtlas::kEdge, FontAtlas::kPerPixel};
}

TEST(GlyphCacheTest, GlyphsFromTheCacheAreTheGlyphsTheFontBakes) {
    const std::vector<uint8_t> font = FontBytes();
    ASSERT_FALSE(font.empty());
    std::string error;
    // Each font fills an atlas of its own. Both are asked for the same characters in the same
    // order, so the pictures should be packed alike, and regions and whole pages can be compared
    // directly.
    UiAtlas bakingAtlas, cachedAtlas;
    FontAtlas baking, cached;
    ASSERT_TRUE(baking.Open(font, bakingAtlas, error)) << error;
    ASSERT_TRUE(cached.Open(font, cachedAtlas, error)) << error;
    const std::vector<uint8_t> file = baking.BakeCache("Lvl 1 gold: 0%Qj");
    ASSERT_TRUE(cached.UseCache(file, error)) << error;

    // Glyphs in the cache (a space among them, which has no picture) and one that is not ("W").
    for (const uint32_t c : FontAtlas::Decode("Lvl 1 gold: 0%QjW")) {
        SCOPED_TRACE(c);
        const FontAtlas::Glyph& b = baking.Find(c, bakingAtlas);
        const FontAtlas::Glyph& k = cached.Find(c, cachedAtlas);
        EXPECT_EQ(k.advance, b.advance);
        EXPECT_EQ(k.offset, b.offset);
        EXPECT_TRUE(k.region == b.region);
    }
    ASSERT_EQ(cachedAtlas.pageCount(), bakingAtlas.pageCount());
    for (int i = 0; i < bakingAtlas.pageCount(); ++i)
        EXPECT_TRUE(cachedAtlas.page(i).pixels == bakingAtlas.page(i).pixels) << "page " << i;
}

TEST(GlyphCacheTest, AGlyphInTheCacheIsNotBakedAgain) {
    const std::vector<uint8_t> font = FontBytes();
    std::string error;
    UiAtlas atlas;
    FontAtlas face;
    ASSERT_TRUE(face.Open(font, atlas, error)) << error;
    // One value for a 1 x 1 picture, with an advance and offset that give it away: if Find baked
    // the letter from the font, these numbers would not come back.
    GlyphCache::Picture marked;  // no font draws this "L"
    marked.advance = 7;
    marked.size = {1, 1};
    marked.offset = {2, -5};
    marked.distance = {99};
    ASSERT_TRUE(face.UseCache(GlyphCache::Write(font, Settings(), {{'L', marked}}), error)) << error;
    const FontAtlas::Glyph& glyph = face.Find('L', atlas);
    EXPECT_EQ(glyph.advance, 7);
    EXPECT_EQ(glyph.offset, glm::vec2(2, -5));
    EXPECT_EQ(glyph.region.size, glm::ivec2(1, 1));
}

TEST(GlyphCacheTest, AFileThatDoesNotFitOrIsDamagedIsRefusedWhole) {
    const std::vector<uint8_t> font = FontBytes();
    GlyphCache::Picture a;
    a.advance = 20;
    a.size = {2, 3};
    a.offset = {1, -3};
    a.distance = {1, 2, 3, 4, 5, 6};
    // Two records: an A of 2 x 3 pixels with its six distance values, and a space whose default
    // picture has none.
    const std::vector<uint8_t> good = GlyphCache::Write(font, Settings(), {{'A', a}, {' ', {}}});

    std::vector<uint8_t> otherFont = font;
    // One flipped bit in the middle keeps the length the same, so the refusal has to come from the
    // font's content.
    otherFont[otherFont.size() / 2] ^= 1;
    GlyphCache::Settings otherSpread = Settings();
    otherSpread.spread += 1;
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notACache = good;
    notACache[0] = 'X';
    // Only the A is written here, so its record is the last one and can be reached by counting
    // back from the end.
    std::vector<uint8_t> huge = GlyphCache::Write(font, Settings(), {{'A', a}});
    // The last record: codepoint, advance, width, height, offset x and y, then its 6 values; its
    // height becomes far more than any glyph has.
    const size_t height = huge.size() - 6 - 12;
    // Low byte first, FF FF FF 7F is 2147483647, the largest signed 32-bit value; the width stays
    // 2, which gives the 2 x 2147483647 of the expected message.
    for (size_t i = 0; i < 4; ++i) huge[height + i] = i < 3 ? 0xFF : 0x7F;

    // Files and fonts are held by reference, so the vectors above must outlive the table; the
    // temporary made for the empty file lives as long as the array.
    struct Case {
        const char* name;
        const std::vector<uint8_t>& file;
        const std::vector<uint8_t>& font;
        GlyphCache::Settings settings;
        const char* error;  // null: taken
    } const cases[] = {
        {"the file as written", good, font, Settings(), nullptr},
        {"another font", good, otherFont, Settings(), "the glyph cache was baked from another font"},
        {"other settings", good, font, otherSpread, "the glyph cache was baked with other settings"},
        {"cut short", cut, font, Settings(), "the glyph cache is cut short"},
        {"bytes after the end", longer, font, Settings(), "the glyph cache has bytes after its last glyph"},
        {"not a cache", notACache, font, Settings(), "not a glyph cache"},
        {"an impossible picture", huge, font, Settings(), "the glyph cache holds a picture of 2 x 2147483647"},
        {"empty", {}, font, Settings(), "not a glyph cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphCache cache;
        // What a refused file leaves: nothing of an earlier one either.
        std::string unused;
        // Filled first so that a size of 0 below means something: a fresh cache would be empty
        // even if a refused read cleared nothing.
        ASSERT_TRUE(cache.Read(good, font, Settings(), unused));
        std::string error;
        const bool taken = cache.Read(c.file, c.font, c.settings, error);
        if (!c.error) {
            ASSERT_TRUE(taken) << error;
            ASSERT_EQ(cache.size(), 2u);
            const GlyphCache::Picture* p = cache.Find('A');
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->advance, a.advance);
            EXPECT_EQ(p->size, a.size);
            EXPECT_EQ(p->offset, a.offset);
            EXPECT_EQ(p->distance, a.distance);
            ASSERT_NE(cache.Find(' '), nullptr);
            EXPECT_TRUE(cache.Find(' ')->distance.empty());
            EXPECT_EQ(cache.Find('B'), nullptr);
        } else {
            EXPECT_FALSE(taken);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(cache.size(), 0u);
        }
    }
}

}  // namespace
