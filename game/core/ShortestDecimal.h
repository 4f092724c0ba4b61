#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

// A float as the shortest decimal text that reads back as the same float: 0.34f is "0.34", not the
// double 0.3400000035762787. (Written with printf precisions: the web toolchain's standard library
// has no floating-point to_chars.)
inline std::string ShortestDecimalText(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// The same, as the double that JSON writers print that way.
inline double ShortestDecimal(float value) { return std::strtod(ShortestDecimalText(value).c_str(), nullptr); }

}  // namespace game
