#pragma once
#include <charconv>
#include <cstdlib>

namespace game {

// A float as the shortest decimal that reads back as the same float, for writing JSON: 0.34f is
// written 0.34, not as the double 0.3400000035762787.
inline double ShortestDecimal(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace game
