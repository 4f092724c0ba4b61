#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bridge/RewardRequest.h"

namespace game {

// The HUD: level and gold labels, and the retry, pause, shop and skip-level buttons. The retry,
// pause and shop buttons are the HUD's direct children "RetryBtn", "StopBtn" and "ShopBtn"; the
// skip button (a rewarded video) is offered only once the level in play has been retried.
class GamePanel : public engine::Component {
public:
    static engine::Ref<GamePanel> instance;

    // --- fields, in declared order ---
    engine::ObjectRef startPanel;
    engine::ObjectRef shopPanel;
    engine::Ref<engine::Button> gotoBtn;  // skip the level for a rewarded video
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> gold;
    int count = 0;  // unexpected video statuses since the last paid skip

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowLevel(int level);
    // The gold label follows the player's gold (PlayerProgress) as it changes, except while a
    // screen covers the HUD (the victory screen, the shop): it then keeps the gold it showed, and
    // catches up when that screen closes and calls ShowGold.
    void ShowGold();
    void HoldGold();
    void VideoCallback(const std::string& status);

private:
    void ListenToChild(const char* name, void (GamePanel::*handler)());
    void OnRetry();
    void OnPause();
    void OnShop();
    void OnSkip();
    RewardRequest reward_;  // the skip video asked for and not yet paid
    void WatchGold();
    void SetGoldLabel(int value);
    bool watchingGold_ = false;
    bool goldHeld_ = false;
};

}  // namespace game
