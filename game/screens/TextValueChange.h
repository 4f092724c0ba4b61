#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace game {

// Counts a label from one whole number to another over one second (the victory screen's progress
// percentage). Lives for the whole scene; reached through `instance`.
class TextValueChange : public engine::Component {
public:
    static engine::Ref<TextValueChange> instance;

    engine::Ref<engine::Text> text;  // the label that shows the number
    // The counts started so far, in order; made on the first frame and kept for the whole scene.
    std::vector<engine::Tween> mScoreSequence;
    int newScore = 0;       // shown on the first frame
    int dynamicNumber = 0;  // unused

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeGold(int startValue, int endValue);
    // Counts from startValue to endValue over 1 s, writing the whole number below the running value.
    engine::Routine DigitalAnimation(int startValue, int endValue);

private:
    void Show(float value);
};

}  // namespace game
