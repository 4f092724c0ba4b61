/*
 * Maps window points to virtual screen points through one centred box. The constructor fixes the
 * pixel scale and the viewport, and ToVirtual reads both, so a new window size needs a new
 * Letterbox.
 */
#include "platform/desktop/input/Letterbox.h"

#include "engine/render/CentredViewport.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

Letterbox::Letterbox(glm::ivec2 window, glm::ivec2 drawable) {
    // At least 1 each way, so a zero size cannot divide by zero below.
    window = glm::max(window, glm::ivec2(1));
    drawable = glm::max(drawable, glm::ivec2(1));
    windowToDrawable_ = glm::vec2(drawable) / glm::vec2(window);
    drawableHeight_ = drawable.y;
    viewport_ = engine::CentredViewport(drawable, kVirtualScreen.x / kVirtualScreen.y);
}

glm::vec2 Letterbox::ToVirtual(glm::vec2 windowPoint) const {
    // A 540-wide window with 1080 GL pixels doubles x: 270 becomes 540.
    const glm::vec2 drawable = windowPoint * windowToDrawable_;
    // The viewport's y is counted from the bottom, window points from the top.
    const float topBar = static_cast<float>(drawableHeight_ - viewport_.y - viewport_.w);
    const glm::vec2 inViewport(drawable.x - static_cast<float>(viewport_.x), drawable.y - topBar);
    return inViewport / glm::vec2(viewport_.z, viewport_.w) * kVirtualScreen;
}

bool Letterbox::Inside(glm::vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= kVirtualScreen.x && p.y <= kVirtualScreen.y;
}

}  // namespace platform::desktop
