#pragma once
#include <glm/glm.hpp>

namespace platform::android {

// Fits the game's 9:16 virtual screen (1080 x 1920) into the part of the display that no notch,
// rounded corner, status bar or gesture bar covers, centred there, so every button stays reachable.
// Touch points map back through the same box. All sizes in display pixels, origin top left.
class SafeAreaBox {
public:
    static constexpr glm::vec2 kVirtualScreen{1080, 1920};

    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    SafeAreaBox(glm::ivec2 display, Insets insets);

    // The game's viewport in GL terms: x, y from the bottom left, width, height.
    glm::ivec4 viewport() const;
    glm::ivec2 viewportSize() const { return size_; }
    glm::ivec2 display() const { return display_; }
    // A display point as a virtual screen point (outside 0..1080 x 0..1920 when off the game area).
    glm::vec2 ToVirtual(glm::vec2 displayPoint) const;

private:
    glm::ivec2 display_;
    glm::ivec2 origin_{0};  // top left of the game area on the display
    glm::ivec2 size_{0};
};

}  // namespace platform::android
