/*
 * Animates a whole number in a label. ChangeGold, or a caller starting DigitalAnimation itself,
 * launches a one-second tween whose steps go through Show.
 */
#include "game/screens/TextValueChange.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

engine::Ref<TextValueChange> TextValueChange::instance;

void TextValueChange::Awake() { instance = this; }

void TextValueChange::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void TextValueChange::Start() {
    mScoreSequence = {};
    if (engine::Text* label = text.Get()) label->text = std::to_string(newScore);
}

void TextValueChange::ChangeGold(int startValue, int endValue) { StartCoroutine(DigitalAnimation(startValue, endValue)); }

void TextValueChange::Show(float value) {
    // Rounds down, not to nearest: 41.9 shows 41, so a number appears only once the count has
    // reached it.
    if (engine::Text* label = text.Get()) label->text = std::to_string(static_cast<long long>(std::floor(value)));
}

engine::Routine TextValueChange::DigitalAnimation(int startValue, int endValue) {
    // Finished counts are dropped so the record does not grow over a long session.
    std::erase_if(mScoreSequence, [](const engine::Tween& t) { return !t.IsActive(); });
    // The tween outlives this routine, so its callback looks the counter up again at each step.
    const engine::Ref<TextValueChange> self(this);
    mScoreSequence.push_back(scene().tweens().Value(gameObject(), static_cast<float>(startValue),
                                                    static_cast<float>(endValue), 1.0f, [self](float value) {
                                                        if (TextValueChange* counter = self.Get()) counter->Show(value);
                                                    }));
    // The routine ends after this one frame; it does not wait for the count to finish.
    co_await engine::WaitForEndOfFrame();
}

}  // namespace game
