#pragma once
#include <algorithm>
#include <cstdlib>

#include "engine/render/RgbaImage.h"

namespace game {

// How far apart two pictures of one size are: the largest difference of any channel of any pixel
// (alpha included), and how many pixels differ by more than one level somewhere.
struct PictureDifference {
    int largest = 0;
    int pixelsOverOne = 0;
};

inline PictureDifference Compare(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    PictureDifference d;
    for (size_t p = 0; p + 3 < std::min(a.pixels.size(), b.pixels.size()); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.pixels[p + c] - b.pixels[p + c]));
        d.largest = std::max(d.largest, worst);
        d.pixelsOverOne += worst > 1;
    }
    return d;
}

}  // namespace game
