/*
 * Holds the fixed table of ring shapes, colours and gloss values, one row per skin variant. Small
 * helpers fill in the mesh settings, and SkinLooks hands out the single shared copy.
 */
#include "game/scene/SkinLooks.h"

namespace game {

namespace {
engine::MeshShape Torus(float radius, float tube, int sides = 20, float twist = 0) {
    engine::MeshShape s;
    s.kind = engine::ShapeKind::Torus;
    s.radius = radius;
    s.tube = tube;
    s.segments = 40;
    s.sides = sides;
    s.twist = twist;
    return s;
}
// Starts from Torus to inherit its 40 segments and zero twist, then replaces only the kind.
engine::MeshShape Square(float radius, float tube, int sides = 16) {
    engine::MeshShape s = Torus(radius, tube, sides);
    s.kind = engine::ShapeKind::RoundedSquareTorus;
    return s;
}
// The float divisor matters: with integer division every channel below 255 would become 0. Here 99
// gives about 0.39.
glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Six default variants come first, so shop skin n sits at index n + 5: skin 1 at 6, skin 17 at 22.
// Radius plus tube stays under 0.5 in every row, 0.47 to 0.49 for Torus and 0.43 or 0.44 for
// Square.
std::vector<SkinLook> Build() {
    return {
        // The default skin's six variants: one colour and one ring profile each.
        {"00", Torus(0.34f, 0.14f), Rgb(255, 99, 110), 0.8f},
        {"01", Torus(0.33f, 0.16f), Rgb(72, 170, 255), 0.8f},
        {"02", Square(0.30f, 0.13f), Rgb(80, 214, 140), 0.7f},
        {"03", Torus(0.34f, 0.14f, 6), Rgb(255, 206, 64), 0.9f},
        {"04", Torus(0.37f, 0.10f), Rgb(170, 120, 255), 0.8f},
        {"05", Torus(0.34f, 0.14f, 4, 45), Rgb(255, 150, 60), 0.9f},
        // Shop skins: gold skins 1-3, video skins 4-8, more gold skins on the later pages.
        {"1", Torus(0.35f, 0.12f, 8), Rgb(255, 120, 190), 0.9f},
        {"2", Square(0.31f, 0.12f, 6), Rgb(60, 200, 220), 0.8f},
        {"3", Torus(0.32f, 0.17f), Rgb(250, 230, 120), 0.95f},
        {"4", Torus(0.36f, 0.11f, 5, 36), Rgb(120, 230, 90), 0.9f},
        {"5", Square(0.29f, 0.15f), Rgb(255, 140, 120), 0.7f},
        {"6", Torus(0.34f, 0.14f, 3, 60), Rgb(110, 130, 255), 0.95f},
        {"7", Torus(0.38f, 0.09f, 12), Rgb(255, 200, 90), 1.0f},
        {"8", Square(0.32f, 0.11f, 4), Rgb(200, 90, 230), 0.9f},
        {"9", Torus(0.33f, 0.15f, 10), Rgb(90, 210, 200), 0.8f},
        {"10", Torus(0.35f, 0.13f, 4), Rgb(240, 80, 80), 0.9f},
        {"11", Square(0.30f, 0.14f, 8), Rgb(255, 180, 220), 0.8f},
        {"12", Torus(0.36f, 0.12f, 6, 30), Rgb(140, 200, 255), 0.9f},
        {"13", Torus(0.32f, 0.16f, 7), Rgb(200, 240, 110), 0.85f},
        {"14", Square(0.31f, 0.13f, 5), Rgb(255, 165, 0), 0.9f},
        {"15", Torus(0.37f, 0.10f, 3, 40), Rgb(120, 255, 200), 1.0f},
        {"16", Torus(0.34f, 0.15f, 9, 20), Rgb(230, 120, 255), 0.9f},
        {"17", Square(0.33f, 0.10f, 12), Rgb(255, 110, 70), 0.85f},
    };
}
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks = Build();
    return looks;
}

}  // namespace game
