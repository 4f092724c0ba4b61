#pragma once
#include <glm/glm.hpp>

namespace platform::web {

// Fits the game's virtual screen to a page's canvas. The game's screen is 1080 x 1920 (9:16). With
// `fill`, the screen takes the canvas's shape: wider, it keeps its height (the UI keeps its size in
// the middle, the 3D view shows more at the sides); taller, it keeps its width (the view shows more
// above and below), so the picture fills the canvas in landscape and on long phones. Without, the
// 9:16 screen is fitted in, centred, with bars above and below or at the sides. Canvas points map
// to screen points through the same box, so a tap lands where it was drawn.
class ScreenFit {
public:
    static constexpr glm::vec2 kGameScreen{1080, 1920};

    // `css` is the canvas's size on the page (its events' coordinates); `pixels` its drawing
    // buffer's size.
    ScreenFit(glm::vec2 css, glm::ivec2 pixels, bool fill);

    glm::vec2 screenSize() const { return screen_; }
    // The viewport in GL pixels: x, y from the bottom left, width, height.
    glm::ivec4 viewport() const { return viewport_; }
    glm::ivec2 viewportSize() const { return {viewport_.z, viewport_.w}; }
    // A canvas point (origin top left) as a screen point; outside the screen when on a bar.
    glm::vec2 ToScreen(glm::vec2 cssPoint) const;
    // A screen point as a canvas point.
    glm::vec2 ToCss(glm::vec2 screenPoint) const;
    bool Inside(glm::vec2 screenPoint) const;

private:
    glm::vec2 screen_ = kGameScreen;
    glm::ivec4 viewport_{0};
    glm::vec2 cssToPixels_{1};
    int pixelHeight_ = 1;
};

}  // namespace platform::web
