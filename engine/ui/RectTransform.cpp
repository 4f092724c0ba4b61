#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

glm::vec4 RectTransform::CanvasRect() const {
    const glm::vec3 p = gameObject().position();
    const glm::vec3 s = gameObject().lossyScale();
    const glm::vec2 scaled = size * glm::vec2(s.x, s.y);
    const glm::vec2 min = glm::vec2(p.x, p.y) - scaled * pivot;
    return {min.x, min.y, min.x + scaled.x, min.y + scaled.y};
}

glm::vec2 RectTransform::CanvasCenter() const {
    const glm::vec4 r = CanvasRect();
    return {(r.x + r.z) / 2, (r.y + r.w) / 2};
}

bool RectTransform::Contains(glm::vec2 q) const {
    const glm::vec4 r = CanvasRect();
    const float x0 = std::min(r.x, r.z), x1 = std::max(r.x, r.z);
    const float y0 = std::min(r.y, r.w), y1 = std::max(r.y, r.w);
    // A rectangle scaled down to nothing (a closed panel) covers no point, not even its centre.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    return q.x >= x0 && q.x <= x1 && q.y >= y0 && q.y <= y1;
}

}  // namespace engine
