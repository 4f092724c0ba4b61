#pragma once
#include <algorithm>
#include <cstdlib>

#include "platform/gl/PngFile.h"

namespace platform::desktop {

// How far two frames of the same size are apart.
struct Difference {
    double mean = 0;         // mean absolute difference per channel, 0..255
    double outliers = 0;     // fraction of pixels with a channel off by more than 48
};

inline Difference Compare(const gl::RgbaImage& a, const gl::RgbaImage& b) {
    Difference d;
    if (a.size != b.size || a.pixels.size() != b.pixels.size()) return {255, 1};
    long long total = 0, off = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int delta = std::abs(a.pixels[i + c] - b.pixels[i + c]);
            total += delta;
            worst = std::max(worst, delta);
        }
        if (worst > 48) ++off;
    }
    const double pixels = static_cast<double>(a.pixels.size() / 4);
    d.mean = static_cast<double>(total) / (pixels * 3);
    d.outliers = static_cast<double>(off) / pixels;
    return d;
}

}  // namespace platform::desktop
