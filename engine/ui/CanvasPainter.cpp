/*
 * Collects the active canvases of a scene, sorts them and walks each tree, turning every
 * RectTransform into a quad in canvas units and handing it to the UiPainter from back to front. A
 * Look travels down the recursion by value, so what a button changes reaches its own subtree and
 * not its siblings. Paint resets the counter and the animating flag, which the walk then fills in.
 * EventSystem::RaycastUI sorts and walks in the same order; the two must agree, or a click would
 * land on something other than the element seen on top.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The direction of the object's rotated x axis in the canvas plane, in radians.
float ZAngle(const GameObject& o) {
    const glm::vec3 x = o.rotation() * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// Half a sine wave: 1 at the click, 1.09 at 0.11 s, 1 again at 0.22 s. Times outside that span
// give exactly 1.
float CanvasPainter::PopScale(double t) {
    if (t < 0 || t >= kPopSeconds) return 1.0f;
    return 1.0f + 0.09f * static_cast<float>(std::sin(glm::pi<double>() * t / kPopSeconds));
}

int CanvasPainter::Paint(Scene& scene) {
    animating_ = false;
    painted_ = 0;
    std::vector<Canvas*> canvases;
    scene.ForEachObject([&](GameObject& o) {
        // Walk looks only at activeSelf, so a canvas under an inactive ancestor has to be dropped
        // here.
        if (auto* c = o.GetComponent<Canvas>(); c && o.activeInHierarchy()) canvases.push_back(c);
    });
    // Stable, so canvases of equal sortingOrder keep the order in which the scene visits them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) Walk(c->gameObject(), Look{}, scene.time());
    return painted_;
}

void CanvasPainter::Walk(GameObject& o, Look look, double now) {
    // Returning here skips the whole subtree, since the children are walked from below.
    if (!o.activeSelf()) return;
    const auto* rect = o.GetComponent<RectTransform>();
    UiPainter::Quad quad;
    if (rect) {
        const glm::vec4 r = rect->CanvasRect();
        const glm::vec2 position(o.position());
        const float angle = ZAngle(o);
        glm::vec2 centre((r.x + r.z) / 2, (r.y + r.w) / 2);
        // The centre of the unrotated rectangle is turned about the object's position. A centre 10
        // units to the right of it ends up 10 units above it at a quarter turn.
        centre = position + Rotate(centre - position, angle);
        // Scales about the pivot of the nearest button above: with the pivot at 0 and a scale of
        // 0.95, a centre at x = 100 moves to 95. Without such a button the scale is 1 and nothing
        // moves.
        quad.center = look.pivot + (centre - look.pivot) * look.scale;
        quad.half = glm::vec2(r.z - r.x, r.w - r.y) / 2.0f * look.scale;
        quad.angle = angle;
    }
    const auto* button = o.GetComponent<Button>();
    if (button && rect) {
        float s = 1;
        if (button->lastClickTime >= 0 && now - button->lastClickTime < kPopSeconds) {
            s *= PopScale(now - button->lastClickTime);
            animating_ = true;
        }
        if (button->pressed && button->interactable) {
            s *= kPressedScale;
            look.brightness *= 0.88f;
        }
        if (!button->interactable) {
            // The larger grey wins, so nested disabled buttons do not grow greyer, while
            // brightness multiplies at every level.
            look.grey = std::max(look.grey, 0.8f);
            look.brightness *= 0.95f;
        }
        // Everything below the button scales about the button's centre.
        look.pivot = quad.center;
        look.scale *= s;
        // quad.half already carries the scale of the buttons above, so only this button's own
        // factor is added; look.scale hands the product on to the descendants.
        quad.half *= s;
    }
    if (rect && !OffTarget(quad)) {
        if (const auto* image = o.GetComponent<Image>()) PaintImage(o, *image, quad, look, button != nullptr);
        if (const auto* text = o.GetComponent<Text>()) PaintText(*text, quad, look);
    }
    // Children come after their parent and so draw over it. They are walked even when the parent
    // is off target or has no rectangle, because they may lie elsewhere.
    for (int i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), look, now);
}

bool CanvasPainter::OffTarget(const UiPainter::Quad& quad) const {
    // Half the target in canvas units, and how far the element can reach from its centre at any
    // angle, with room for its drop shadow and its label's outline.
    const glm::vec2 view = glm::vec2(painter_.target()) / (2.0f * painter_.pixelsPerUnit());
    // The half diagonal bounds the element at any rotation. A half size of 30 by 40 gives 50 * 1.1
    // + 40 = 95, so with a view half width of 540 the element is skipped once its centre is beyond
    // x = 635.
    const float reach = glm::length(quad.half) * 1.1f + 40.0f;
    return std::abs(quad.center.x) - reach > view.x || std::abs(quad.center.y) - reach > view.y;
}

void CanvasPainter::PaintImage(GameObject& o, const Image& image, const UiPainter::Quad& quad,
                               const Look& look, bool isButton) {
    glm::vec4 colour = image.color;
    colour.a *= look.alpha;
    // Elements that would show nothing are not counted as painted either.
    if (colour.a <= 0.001f || quad.half.x <= 0 || quad.half.y <= 0) return;
    ++painted_;
    const float fill = image.filled ? image.fillAmount() : 1.0f;
    const float ppu = painter_.pixelsPerUnit();
    if (!image.sprite.empty()) {
        const auto* rect = o.GetComponent<RectTransform>();
        // Painted at the element's own size: a picture that grows, shrinks or pops is drawn from the
        // same pixels all along instead of being painted again at every step.
        const glm::vec2 own = rect ? glm::abs(rect->size) : glm::vec2(0);
        // An element without a positive width and height of its own is sized by its quad instead.
        const glm::vec2 shown = own.x > 0 && own.y > 0 ? own : quad.half * 2.0f;
        const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(shown * ppu)), glm::ivec2(1));
        if (const AtlasRegion* picture = sprites_.Get(image.sprite, pixels, rect ? rect->size : glm::vec2(0))) {
            painter_.Picture(quad, *picture, colour, fill, look.grey, look.brightness);
            return;
        }
        // A sprite name without a picture may still stand for a colour. That colour is tinted by
        // the image's and drawn with the glossy button look; with neither, the plain rectangle is
        // drawn.
        if (auto named = sprites_.Colour(image.sprite)) {
            colour = *named * colour;
            isButton = true;
        }
    }
    // Not null here: Walk paints only objects that have a RectTransform.
    const auto* rect = o.GetComponent<RectTransform>();
    // For a radius of 20 on an element 100 high, shown at 0.95, the radius becomes 20 * 47.5 / 50
    // = 19.
    UiPainter::Style style;
    // The corner radius grows and shrinks with the element.
    style.radius = image.cornerRadius * quad.half.y / std::max(std::abs(rect->size.y) / 2, 1e-3f);
    style.fill = fill;
    style.grey = look.grey;
    style.brightness = look.brightness;
    const glm::vec2 size = quad.half * 2.0f;
    const bool panel = image.cornerRadius > 0 && size.x >= 300 && size.y >= 300;
    if ((isButton || panel) && colour.a > 0.5f && !image.filled) {
        // A soft drop shadow grounds buttons and panels on the board.
        UiPainter::Quad shadow = quad;
        const float drop = panel ? 16.0f : 9.0f;
        // The canvas y axis points up, so subtracting moves the shadow down.
        shadow.center.y -= drop;
        UiPainter::Style soft = style;
        soft.top = soft.bottom = glm::vec4(0.12f, 0.10f, 0.30f, 0.22f * colour.a);
        soft.softness = panel ? 26.0f : 12.0f;
        soft.grey = 0;
        // Must be painted before the body, which then covers all but the shadow's edge.
        painter_.Rect(shadow, soft);
    }
    if (isButton) {
        // Glossy: lighter at the top, a little deeper at the bottom.
        style.top = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1), 0.22f), colour.a);
        // A colour channel of 0.5 becomes 0.61 at the top and 0.43 at the bottom.
        style.bottom = glm::vec4(glm::vec3(colour) * 0.86f, colour.a);
    } else {
        style.top = style.bottom = colour;
    }
    painter_.Rect(quad, style);
    if (isButton && size.y > 40) {
        // A faint sheen across the top half.
        UiPainter::Quad sheen = quad;
        sheen.half.x -= 6;
        // With the shift below, the sheen spans 0.03 to 0.87 of the half height above the centre:
        // 3 to 87 units for a half height of 100.
        sheen.half.y = quad.half.y * 0.42f;
        sheen.center.y += quad.half.y * 0.45f;
        UiPainter::Style s = style;
        s.top = glm::vec4(1, 1, 1, 0.20f * colour.a);
        s.bottom = glm::vec4(1, 1, 1, 0.04f * colour.a);
        s.radius = std::min(style.radius, sheen.half.y);
        painter_.Rect(sheen, s);
    }
}

void CanvasPainter::PaintText(const Text& text, const UiPainter::Quad& quad, const Look& look) {
    if (text.text.empty()) return;
    // An object with both an image and a label counts twice.
    ++painted_;
    UiPainter::TextStyle style;
    // The font size does not follow from the quad, so the object's own scale and the button's are
    // applied here: 40 at an object scale of 0.5 in a held button is drawn at 19.
    const float scaleY = std::abs(text.gameObject().lossyScale().y) * look.scale;
    style.fontSize = text.fontSize * scaleY;
    style.color = text.color;
    style.color.a *= look.alpha;
    style.outlineColor = text.outlineColor;
    style.outline = text.outline * scaleY;
    style.align = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? 2 : 1;
    style.grey = look.grey;
    style.brightness = look.brightness;
    painter_.Label(text.text, quad, style);
}

}  // namespace engine
