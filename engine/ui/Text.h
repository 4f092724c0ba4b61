#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A text label on the canvas. Labels do not catch pointer events unless asked to.
class Text : public Graphic {
public:
    explicit Text(std::string text = "", float fontSize = 48) : text(std::move(text)), fontSize(fontSize) {
        raycastTarget = false;
    }
    std::string text;
    float fontSize;  // reference units
    TextAlign align = TextAlign::Center;
    glm::vec4 outlineColor{0, 0, 0, 0.55f};
    float outline = 3;  // reference units; 0: none
};

}  // namespace engine
