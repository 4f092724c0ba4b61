// Ring icon names, and what a painted stack of rings looks like in its picture.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/art/RingIcon.h"
#include "game/scene/SkinLooks.h"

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

// Seen from above, the nearest surfaces are the rings' tops and fronts, lit by the key light above:
// the top of the stack is brighter than its underside. Painting the far side of the rings (the back
// and the bottom, lit from behind) would turn this round, for every ring shape the skins use.
TEST(RingIconTest, TheStackShowsItsNearSideLitFromAbove) {
    for (const SkinLook& look : SkinLooks()) {
        SCOPED_TRACE("skin " + look.suffix);
        engine::Mesh mesh;
        mesh.shape = look.shape;
        const engine::RgbaImage image = RingIcon::PaintStack(mesh, {}, {96, 96});
        std::vector<double> rows;  // mean brightness of each row's opaque pixels, top row first
        for (int y = 0; y < image.size.y; ++y) {
            double sum = 0;
            int count = 0;
            for (int x = 0; x < image.size.x; ++x) {
                if (Alpha(image, x, y) < 250) continue;
                const uint8_t* px = &image.pixels[(static_cast<size_t>(y) * image.size.x + x) * 4];
                sum += (px[0] + px[1] + px[2]) / 3.0;
                ++count;
            }
            if (count > 4) rows.push_back(sum / count);
        }
        ASSERT_GT(rows.size(), 20u);
        const size_t band = rows.size() / 6;
        double top = 0, bottom = 0;
        for (size_t i = 0; i < band; ++i) top += rows[i], bottom += rows[rows.size() - 1 - i];
        EXPECT_GT(top / band, bottom / band + 20) << "top " << top / band << ", underside " << bottom / band;
    }
}

// Two squares facing the eye, one hidden right behind the other, each lit by its own corners'
// normals: one towards the key light (bright), one away from it (dark). Whichever order the mesh
// lists them in, the picture shows the near one.
TEST(RingIconTest, TheNearerOfTwoSurfacesIsTheOneShown) {
    // The view looks down by 40 degrees: a square across it, and the way into the picture.
    const float down = glm::radians(40.0f);
    const glm::vec3 right(1, 0, 0), up(0, std::cos(down), std::sin(down)), into(0, -std::sin(down), std::cos(down));
    const glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.55f) - into);
    const glm::vec3 awayFromLight = glm::normalize(glm::vec3(0.9f, -0.3f, -0.3f));
    auto squares = [&](glm::vec3 nearNormal, glm::vec3 farNormal, bool nearFirst) {
        engine::Mesh mesh;
        auto square = [&](float depth, glm::vec3 normal) {
            const auto first = static_cast<uint32_t>(mesh.vertices.size());
            for (glm::vec3 corner : {glm::vec3(0), up, right + up, right})
                mesh.vertices.push_back({corner + depth * into, normal});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
        };
        // Far enough behind that no copy of the stack comes nearer than another's front square.
        square(nearFirst ? 0.0f : 2.0f, nearFirst ? nearNormal : farNormal);
        square(nearFirst ? 2.0f : 0.0f, nearFirst ? farNormal : nearNormal);
        return RingIcon::PaintStack(mesh, {}, {96, 96});
    };
    auto meanOfOpaque = [](const engine::RgbaImage& image) {
        double sum = 0;
        int count = 0;
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            if (image.pixels[i + 3] == 255) sum += (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3.0, ++count;
        return count ? sum / count : 0.0;
    };
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near square listed first" : "far square listed first");
        const double brightInFront = meanOfOpaque(squares(towardsLight, awayFromLight, nearFirst));
        const double darkInFront = meanOfOpaque(squares(awayFromLight, towardsLight, nearFirst));
        EXPECT_GT(brightInFront, darkInFront + 40) << "bright in front " << brightInFront << ", dark in front " << darkInFront;
    }
}

TEST(RingIconTest, AnEmptyMeshPaintsNothing) {
    EXPECT_TRUE(RingIcon::PaintStack(engine::Mesh{}, {}, {64, 64}).empty());
}

}  // namespace
}  // namespace game
