// The target markers: a wanted marker (skin colour) must stand out from an empty one on every
// skin, for normal sight and under red-green colour blindness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "game/scene/SkinLooks.h"

namespace game {
namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

glm::vec3 LinearRgb(glm::vec4 srgb) { return {Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)}; }

// Relative luminance of a linear colour (the sRGB / WCAG weights).
float Luminance(glm::vec3 linear) { return 0.2126f * linear.r + 0.7152f * linear.g + 0.0722f * linear.b; }

// WCAG contrast ratio, 1 (none) to 21 (black on white).
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Machado, Oliveira and Fernandes (2009) simulation matrices at full severity, on linear RGB
// (rows as written in the paper, so each is applied as matrix x column vector).
glm::vec3 Simulate(const float m[3][3], glm::vec3 c) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0f, 1.0f);
    return out;
}
constexpr float kProtanopia[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                                     {0.114503f, 0.786281f, 0.099216f},
                                     {-0.003882f, -0.048116f, 1.051998f}};
constexpr float kDeuteranopia[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                       {0.280085f, 0.672501f, 0.047413f},
                                       {-0.011820f, 0.042940f, 0.968881f}};

// 3:1 is the contrast asked of graphics that must be told apart.
constexpr float kMinContrast = 3.0f;

TEST(MarkerContrast, WantedAndEmptyMarkersDifferOnEverySkinAndVariant) {
    const glm::vec3 empty = LinearRgb(kEmptyMarkerColor);
    ASSERT_EQ(SkinLooks().size(), 6u + kShopSkinCount - 1) << "six default variants and the shop skins";
    struct Sight {
        const char* name;
        const float (*matrix)[3];
    };
    const Sight sights[] = {{"normal", nullptr}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    for (const SkinLook& look : SkinLooks()) {
        const glm::vec3 wanted = LinearRgb(look.color);
        for (const Sight& sight : sights) {
            const glm::vec3 a = sight.matrix ? Simulate(sight.matrix, wanted) : wanted;
            const glm::vec3 b = sight.matrix ? Simulate(sight.matrix, empty) : empty;
            EXPECT_GE(Contrast(a, b), kMinContrast) << "skin " << look.suffix << ", " << sight.name;
        }
    }
}

// The formula itself, on colours whose contrast is known.
TEST(MarkerContrast, ContrastOfKnownPairs) {
    EXPECT_NEAR(Contrast({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
    EXPECT_NEAR(Contrast({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-6f);
    // The old pale grey against the pale yellow skin: hardly apart.
    EXPECT_LT(Contrast(LinearRgb({0.84f, 0.84f, 0.88f, 1}), LinearRgb({250 / 255.0f, 230 / 255.0f, 120 / 255.0f, 1})), 1.5f);
}

}  // namespace
}  // namespace game
