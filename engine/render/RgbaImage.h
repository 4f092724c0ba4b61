#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An RGBA image, 8 bits per channel, straight alpha, top row first.
struct RgbaImage {
    glm::ivec2 size{0};
    std::vector<uint8_t> pixels;
    bool empty() const { return pixels.empty(); }
};

}  // namespace engine
