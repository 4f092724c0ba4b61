/*
 * Scales the virtual screen into the uncovered part of the display once, in the constructor; the
 * viewport and the touch mapping both read that box, so they agree.
 */
#include "platform/android/shell/SafeAreaBox.h"

#include <algorithm>
#include <cmath>

namespace platform::android {

SafeAreaBox::SafeAreaBox(glm::ivec2 display, Insets insets) : display_(display) {
    // Insets that leave nothing (a bad report) are ignored rather than hiding the game.
    const glm::ivec2 safeOrigin(std::max(0, insets.left), std::max(0, insets.top));
    glm::ivec2 safe = display - safeOrigin - glm::ivec2(std::max(0, insets.right), std::max(0, insets.bottom));
    glm::ivec2 origin = safeOrigin;
    if (safe.x <= 0 || safe.y <= 0) {
        safe = display;
        origin = glm::ivec2(0);
    }
    // On a 1080 x 2400 display with insets of 100 at the top and 50 at the bottom, safe is 1080 x
    // 2250, the scale 1 and origin_ (0, 265).
    const float scale = std::min(safe.x / kVirtualScreen.x, safe.y / kVirtualScreen.y);
    size_ = glm::max(glm::ivec2(1), glm::ivec2(glm::floor(kVirtualScreen * scale)));
    origin_ = origin + (safe - size_) / 2;
}

glm::ivec4 SafeAreaBox::viewport() const {
    // In the same example y is 2400 - 265 - 1920 = 215.
    return {origin_.x, display_.y - origin_.y - size_.y, size_.x, size_.y};
}

glm::vec2 SafeAreaBox::ToVirtual(glm::vec2 displayPoint) const {
    return (displayPoint - glm::vec2(origin_)) * kVirtualScreen / glm::vec2(size_);
}

}  // namespace platform::android
