#pragma once
#include <glm/glm.hpp>

namespace engine {

// The largest rectangle of the given aspect (width over height) that fits in `area` pixels,
// centred, with whole-pixel sides of at least 1: (x, y, width, height), y counted from the bottom
// as GL viewports are. What is left of the area is the bars at its sides or at its top and bottom.
glm::ivec4 CentredViewport(glm::ivec2 area, float aspect);

}  // namespace engine
