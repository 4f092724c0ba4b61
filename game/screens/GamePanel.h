#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The HUD: level and gold labels, retry, pause, shop and skip-level buttons.
class GamePanel : public engine::Component {
public:
    static engine::Ref<GamePanel> instance;

    engine::ObjectRef startPanel;
    engine::ObjectRef shopPanel;
    engine::Ref<engine::Button> gotoBtn;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> gold;
    int count = 0;

    void Awake() override;
    void OnDestroy() override;

    void ShowLevel(int level);
    void ShowGold();
};

}  // namespace game
