#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The start screen: shown when the game opens and when play is paused. Start slides it away to the
// right and shows the tutorial guide of levels 1 to 3; settings opens the settings panel.
class StartPanel : public engine::Component {
public:
    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 1080;

    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::Button> settingBtn;
    engine::ObjectRef settingPanel;

    void Start() override;
    // Put away at once, without the slide, with the level's guide shown: what Play leads to.
    void PutAway();

private:
    void OnStart();
    void OnSettings();
};

}  // namespace game
