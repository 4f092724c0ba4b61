/*
 * Tries the full width first and falls back to the full height when that is too tall: 100 by 100
 * at aspect 0.5 gives (25, 0, 50, 100).
 */
#include "engine/render/CentredViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec4 CentredViewport(glm::ivec2 area, float aspect) {
    int w = area.x, h = static_cast<int>(std::lround(area.x / aspect));
    if (h > area.y) {
        h = area.y;
        w = static_cast<int>(std::lround(area.y * aspect));
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(area.x - w) / 2, (area.y - h) / 2, w, h};
}

}  // namespace engine
