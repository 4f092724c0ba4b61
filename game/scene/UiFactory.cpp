/*
 * Builds screen elements out of one another: a group gives the object its rectangle, an image or
 * label adds one drawable to such a group, and a button is an image with a clickable component
 * plus optional icon and caption children. The returned component references let callers adjust
 * details afterwards.
 */
#include "game/scene/UiFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game::ui {

engine::GameObject& Group(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent);
    o.localPosition = glm::vec3(pos, 0);
    o.AddComponent<engine::RectTransform>(size);
    return o;
}

engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                         const std::string& sprite, glm::vec4 color, float cornerRadius) {
    engine::GameObject& o = Group(parent, name, pos, size);
    auto& image = o.AddComponent<engine::Image>(sprite);
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Text& MakeLabel(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                        const std::string& text, float fontSize, glm::vec4 color) {
    engine::GameObject& o = Group(parent, name, pos, size);
    auto& label = o.AddComponent<engine::Text>(text, fontSize);
    label.color = color;
    return label;
}

// Through the game's sound source, so the sound switch silences it too.
void WithClickSound(engine::Button& button) {
    // The manager is looked up at each press, so a button can be built before one exists; a press
    // without a manager is silent.
    button.AddListener([] {
        if (GameManager* gm = GameManager::instance.Get()) gm->PlayAudio(GameManager::kButtonSound);
    });
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 color, const std::string& icon, const std::string& caption, float fontSize) {
    // The corner radius is 0.3 of the shorter side: a 560 by 180 button gets 54.
    engine::Image& background = MakeImage(parent, name, pos, size, "", color, std::min(size.x, size.y) * 0.3f);
    engine::GameObject& o = background.gameObject();
    auto& button = o.AddComponent<engine::Button>();
    WithClickSound(button);
    const bool both = !icon.empty() && !caption.empty();
    if (!icon.empty()) {
        const float side = std::min(size.x, size.y) * 0.62f;
        // An icon alone is centred; beside a caption it moves towards the left edge. For 640 by
        // 170 the side is 105.4, so its centre lies at -320 + 79.05, about -241, and the caption
        // shifts right by 51.
        const glm::vec2 at = both ? glm::vec2(-size.x / 2 + side * 0.75f, 0) : glm::vec2(0);
        MakeImage(o, "Icon", at, {side, side}, icon).raycastTarget = false;
    }
    if (!caption.empty()) {
        const glm::vec2 at = both ? glm::vec2(size.y * 0.3f, 0) : glm::vec2(0);
        MakeLabel(o, "Text", at, size, caption, fontSize);
    }
    return button;
}

}  // namespace game::ui
