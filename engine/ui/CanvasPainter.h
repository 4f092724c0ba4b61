#pragma once
#include <glm/glm.hpp>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Scene;
class GameObject;
class Image;
class Text;

// Paints a scene's UI canvases into the frame's draw list: canvases by sorting order (lower first),
// each depth first in hierarchy order, only objects active in the hierarchy and not wholly outside
// the target. Images show their sprite
// or a rounded rectangle, labels their text with outline and shadow; buttons give their subtree a
// press look (darker and slightly smaller while held, grey when not interactable) and a short scale
// pop after each click; buttons and large panels stand on a soft drop shadow.
class CanvasPainter {
public:
    CanvasPainter(UiPainter& painter, SpriteAtlas& sprites) : painter_(painter), sprites_(sprites) {}

    // Returns the number of elements painted.
    int Paint(Scene& scene);
    // True while some button's pop is still playing (the frame must be drawn again).
    bool animating() const { return animating_; }

    // Scale of a button `t` seconds after its click: up and back within kPopSeconds.
    static float PopScale(double t);
    static constexpr double kPopSeconds = 0.22;
    static constexpr float kPressedScale = 0.95f;

private:
    // What a subtree inherits from the buttons above it.
    struct Look {
        glm::vec2 pivot{0};
        float scale = 1;
        float grey = 0;
        float brightness = 1;
        float alpha = 1;
    };
    void Walk(GameObject& object, Look look, double now);
    // Whether an element lies wholly outside the target (a shop page out of view): it is then not
    // painted at all, and its pictures are not made until it comes into view.
    bool OffTarget(const UiPainter::Quad& quad) const;
    void PaintImage(GameObject& object, const Image& image, const UiPainter::Quad& quad, const Look& look, bool isButton);
    void PaintText(const Text& text, const UiPainter::Quad& quad, const Look& look);

    UiPainter& painter_;
    SpriteAtlas& sprites_;
    bool animating_ = false;
    int painted_ = 0;
};

}  // namespace engine
