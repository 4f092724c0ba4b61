#pragma once
#include <glm/glm.hpp>

namespace platform::desktop {

// Fits the game's 9:16 virtual screen (1080 x 1920 pixels) into a window, centred, with bars on the
// sides or above and below. Window points map to virtual screen points through the same box, so a
// click lands where it was drawn at any window size or pixel density.
class Letterbox {
public:
    static constexpr glm::vec2 kVirtualScreen{1080, 1920};

    // `window` is the window's size in its own coordinates (events); `drawable` its size in GL pixels
    // (larger on high-density screens).
    Letterbox(glm::ivec2 window, glm::ivec2 drawable);

    // The viewport in GL pixels: x, y from the bottom left, width, height.
    glm::ivec4 viewport() const { return viewport_; }
    glm::ivec2 viewportSize() const { return {viewport_.z, viewport_.w}; }
    // A window point (origin top left) as a virtual screen point; may fall outside the screen when
    // the point is on a bar.
    glm::vec2 ToVirtual(glm::vec2 windowPoint) const;
    bool Inside(glm::vec2 virtualPoint) const;

private:
    glm::ivec4 viewport_{0};
    glm::vec2 windowToDrawable_{1};
    int drawableHeight_ = 1;
};

}  // namespace platform::desktop
