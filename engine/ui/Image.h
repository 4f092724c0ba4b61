#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite on the canvas. `fillAmount` (0..1) shows that share of the sprite, filled horizontally
// from the left; setting a value outside the range stores the nearest bound.
class Image : public Graphic {
public:
    explicit Image(std::string sprite = "") : sprite(std::move(sprite)) {}
    std::string sprite;  // sprite resource name; empty draws a plain rectangle in `color`
    bool filled = false; // true: drawn with fillAmount
    float cornerRadius = 0; // reference units; rounded rectangles for plain images

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
