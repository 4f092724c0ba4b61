/*
 * Settles the screen size and viewport once, in the constructor; ToScreen and ToCss then apply the
 * same scale and offset in opposite directions, so a change to one needs its mirror in the other.
 */
#include "platform/web/ScreenFit.h"

#include "engine/render/CentredViewport.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

ScreenFit::ScreenFit(glm::vec2 css, glm::ivec2 pixels, bool fill) {
    // Sizes below 1 become 1, so no division here or in ToCss is by zero.
    css = glm::max(css, glm::vec2(1));
    pixels = glm::max(pixels, glm::ivec2(1));
    cssToPixels_ = glm::vec2(pixels) / css;
    pixelHeight_ = pixels.y;
    const float gameAspect = kGameScreen.x / kGameScreen.y;
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    // A 2000 x 1000 canvas has aspect 2 and gets a 3840 x 1920 screen; 1000 x 2000 gets 1080 x
    // 2160.
    if (fill) {
        // Wider: the height stays 1920; taller: the width stays 1080.
        screen_ = aspect > gameAspect ? glm::vec2(kGameScreen.y * aspect, kGameScreen.y)
                                      : glm::vec2(kGameScreen.x, kGameScreen.x / aspect);
        viewport_ = {0, 0, pixels.x, pixels.y};
        return;
    }
    // screen_ keeps its default, kGameScreen.
    viewport_ = engine::CentredViewport(pixels, gameAspect);
}

glm::vec2 ScreenFit::ToScreen(glm::vec2 cssPoint) const {
    const glm::vec2 pixel = cssPoint * cssToPixels_;
    // The viewport's y is counted from the bottom, canvas points from the top.
    const float topBar = static_cast<float>(pixelHeight_ - viewport_.y - viewport_.w);
    // Not clamped: a point on the left or top bar comes out negative, which Inside rejects.
    const glm::vec2 inViewport(pixel.x - static_cast<float>(viewport_.x), pixel.y - topBar);
    return inViewport / glm::vec2(viewport_.z, viewport_.w) * screen_;
}

glm::vec2 ScreenFit::ToCss(glm::vec2 screenPoint) const {
    const float topBar = static_cast<float>(pixelHeight_ - viewport_.y - viewport_.w);
    const glm::vec2 inViewport = screenPoint / screen_ * glm::vec2(viewport_.z, viewport_.w);
    return (inViewport + glm::vec2(static_cast<float>(viewport_.x), topBar)) / cssToPixels_;
}

bool ScreenFit::Inside(glm::vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= screen_.x && p.y <= screen_.y; }

}  // namespace platform::web
