/*
 * Runs an animated switch. A click or a direct call enters ChangeState, which slides the knob and
 * flips isClick; when the slide ends, Finish sets the background and runs the actions for the side
 * reached.
 */
#include "game/screens/ToogleChange.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace game {

void ToogleChange::Awake() { FindParts(); }

void ToogleChange::Start() {
    FindParts();
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<ToogleChange>(this)] {
            if (ToogleChange* t = self.Get()) t->ChangeState();
        });
}

void ToogleChange::FindParts() {
    if (engine::GameObject* background = gameObject().Find("Background"))
        Background = background->GetComponent<engine::Image>();
    Checkmark = gameObject().Find("Checkmark");
}

void ToogleChange::ChangeState() {
    // Another component's Start may call this before the knob has been looked up.
    if (!Checkmark) FindParts();
    // Kept for the end of the slide, because isClick already means the opposite by then. Without a
    // knob there is no slide, so Finish does not run.
    const bool turningOn = isClick;
    if (engine::GameObject* knob = Checkmark.Get())
        scene()
            .tweens()
            .LocalMoveAxis(*knob, 0, turningOn ? kOnX : kOffX, kSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self = engine::Ref<ToogleChange>(this), turningOn] {
                if (ToogleChange* t = self.Get()) t->Finish(turningOn);
            });
    isClick = !isClick;
}

void ToogleChange::Finish(bool turnedOn) {
    if (engine::Image* background = Background.Get()) {
        const engine::SpritePtr& sprite = sprites[turnedOn ? 0 : 1];
        background->sprite = sprite ? sprite->name : "";
    }
    // Copied: an action may add further actions to the list it runs from.
    const std::vector<std::function<void()>> actions = turnedOn ? openAction : closerAction;
    for (const auto& action : actions)
        if (action) action();
}

}  // namespace game
