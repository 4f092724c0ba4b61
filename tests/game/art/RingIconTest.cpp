// Ring icon names, and what a painted stack of rings looks like in its picture.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/art/RingIcon.h"
#include "game/scene/SkinLooks.h"
#include "tests/game/art/PictureDifference.h"

namespace game {
namespace {

TEST(RingIconTest, NamesGiveTheSkinAndWhetherInColour) {
    struct Case {
        const char* name;
        bool ring;
        const char* suffix;
        bool colour;
    };
    const Case cases[] = {
        {"Model/UI/0", true, "00", true}, {"Model/UI/5", true, "05", true}, {"Icon/Color_12", true, "12", true},
        {"Icon/7", true, "7", false},     {"Icon/coin", false, "", false},  {"Icon/Color_", false, "", false},
        {"Icon/", false, "", false},      {"Model/UI/x", false, "", false}, {"Icon/7b", false, "", false},
        {"", false, "", false},
    };
    for (const Case& c : cases) {
        const auto request = RingIcon::Parse(c.name);
        ASSERT_EQ(request.has_value(), c.ring) << c.name;
        if (!request) continue;
        EXPECT_EQ(request->suffix, c.suffix) << c.name;
        EXPECT_EQ(request->colour, c.colour) << c.name;
    }
}

engine::Mesh Torus() {
    engine::Mesh mesh;
    mesh.shape.kind = engine::ShapeKind::Torus;
    mesh.shape.radius = 0.34f;
    mesh.shape.tube = 0.14f;
    mesh.shape.segments = 40;
    mesh.shape.sides = 20;
    return mesh;
}

int Alpha(const engine::RgbaImage& image, int x, int y) { return image.pixels[(static_cast<size_t>(y) * image.size.x + x) * 4 + 3]; }

TEST(RingIconTest, TheStackSitsInsideItsPictureWithRoomAroundIt) {
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(200, 120), glm::ivec2(300, 300)}) {
        SCOPED_TRACE(size.x);
        const engine::RgbaImage image = RingIcon::PaintStack(Torus(), {}, size);
        ASSERT_EQ(image.size, size);
        int top = size.y, bottom = -1, left = size.x, right = -1;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (Alpha(image, x, y) > 8) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(bottom, 0) << "nothing painted";
        // Centred, touching neither edge, and filling the picture's tighter direction.
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, size.x - 1);
        EXPECT_LT(bottom, size.y - 1);
        EXPECT_NEAR((left + right) / 2.0, size.x / 2.0, size.x * 0.05);
        EXPECT_GT(std::max((right - left) / static_cast<double>(size.x), (bottom - top) / static_cast<double>(size.y)), 0.8);
    }
}

TEST(RingIconTest, RingsAreShadedSoTheyReadAsSolid) {
    RingIcon::Surface red;
    red.colour = {0.9f, 0.2f, 0.25f};
    const engine::RgbaImage image = RingIcon::PaintStack(Torus(), red, {128, 128});
    // Over the opaque pixels, brightness spans from shadowed to highlighted.
    int darkest = 255, brightest = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] < 250) continue;
        const int level = image.pixels[i];
        darkest = std::min(darkest, level);
        brightest = std::max(brightest, level);
    }
    EXPECT_GT(brightest - darkest, 100) << "flat colour, no shading";
}

// The quick painter (tables for the lighting's curves, bands of rows on several threads) against the
// careful one, on every ring shape the skins use, at the small size that takes nine samples a pixel,
// the shop's two sizes and a picture that is not square (several bands, the last one short).
TEST(RingIconTest, TheQuickPainterPaintsWhatTheCarefulOneDoes) {
    const glm::ivec2 sizes[] = {{64, 64}, {141, 141}, {284, 284}, {203, 117}};
    for (const SkinLook& look : SkinLooks()) {
        engine::Mesh mesh;
        mesh.shape = look.shape;
        const RingIcon::Surface surface{glm::vec3(look.color), look.gloss, 64};
        for (const glm::ivec2 size : sizes) {
            SCOPED_TRACE("skin " + look.suffix + " at " + std::to_string(size.x) + " x " + std::to_string(size.y));
            const engine::RgbaImage careful = RingIcon::PaintStack(mesh, surface, size, RingIcon::Care::Careful);
            const engine::RgbaImage quick = RingIcon::PaintStack(mesh, surface, size, RingIcon::Care::Quick);
            ASSERT_EQ(quick.size, careful.size);
            const PictureDifference d = Compare(quick, careful);
            EXPECT_LE(d.largest, 2);
            EXPECT_LE(d.pixelsOverOne, size.x * size.y / 1000);
        }
    }
}

TEST(RingIconTest, AnEmptyMeshPaintsNothing) {
    EXPECT_TRUE(RingIcon::PaintStack(engine::Mesh{}, {}, {64, 64}).empty());
}

}  // namespace
}  // namespace game
