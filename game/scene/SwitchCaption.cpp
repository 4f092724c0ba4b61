/*
 * Compares the track's sprite with onSprite on every update and brings the caption's text, colour
 * and place and the row's icon into line, so the switch need not call it.
 */
#include "game/scene/SwitchCaption.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/UiFactory.h"

namespace game {

void SwitchCaption::Update() {
    const engine::Image* image = track.Get();
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!image || !label) return;
    // Any sprite name that differs from onSprite counts as off.
    const bool on = image->sprite == onSprite;
    const char* text = on ? "ON" : "OFF";
    // Here and below, a value is written only when it differs, so a settled switch causes no
    // writes.
    if (label->text != text) label->text = text;
    const glm::vec4 color = on ? ui::colors::kWhite : ui::colors::kInk;
    if (label->color != color) label->color = color;
    const float x = on ? onX : offX;
    if (gameObject().localPosition.x != x) gameObject().localPosition.x = x;
    if (engine::Image* picture = icon.Get()) {
        const std::string& sprite = on ? iconOn : iconOff;
        if (picture->sprite != sprite) picture->sprite = sprite;
        const glm::vec4 tint = on ? ui::colors::kBlue : ui::colors::kGrey;
        if (picture->color != tint) picture->color = tint;
    }
}

}  // namespace game
