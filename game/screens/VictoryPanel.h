#pragma once
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bridge/RewardRequest.h"
#include "game/core/GameManager.h"

namespace engine {
class TweenManager;
}

namespace game {

class ShopItem;
class ShopItemController;

// The victory screen. Each opening advances level and gold, has the next board built off screen,
// shows the award and moves the skin progress bar on; then it offers either the gold multiplier
// (plain reward) or, once the bar is full, the prize skin for a rewarded video (unlock offer).
// Continue settles a pending prize and starts the board swap to the next level.
class VictoryPanel : public engine::Component {
public:
    // --- fields, in declared order ---
    engine::Ref<ShopItemController> shopItemController;
    engine::Ref<engine::Button> playVideoBtn;  // unlock the prize skin by a rewarded video
    engine::Ref<engine::Text> goldText;        // "+" and the award
    engine::Ref<engine::Text> adText;          // the multiplied award on the multiplier panel
    engine::ObjectRef goldIcon;
    engine::ObjectRef adPanel;                 // the reward-multiplier panel
    engine::ObjectRef continueImg;             // grows in last
    engine::ObjectRef getText;                 // "Get X" and the multiplier; pulses
    engine::ObjectRef schedule;                // the progress bar group
    engine::Ref<engine::Image> ScheduleImg;    // the progress bar; its fill is the progress shown
    engine::ObjectRef lostText;                // shown once the offer was declined
    engine::Ref<engine::Text> ScheduleText;    // the progress in percent
    engine::Ref<engine::Image> iconImg;        // the prize skin's icon beside the bar
    // Icons of the prize candidates (grey and colour, same order); a missing sprite is a null slot.
    std::vector<engine::SpritePtr> iconGroup;
    std::vector<engine::SpritePtr> colorIconGroup;
    // The video skins still to be offered, in catalogue order.
    std::vector<engine::Ref<ShopItem>> videoShopItem;
    float oldValue = 0;   // the progress after the last victory; what is stored
    bool isRsult = false; // the bar filled up at this victory: settle the prize at continue
    engine::ObjectRef defultObj;               // the normal content
    engine::ObjectRef unLockObj;               // shown once the prize was unlocked by a video
    engine::Ref<engine::Button> lostBtn;       // decline the offer
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Image> unLockObjIcon;  // the unlocked skin's colour icon
    engine::Ref<engine::Text> timeCountText;   // unused
    engine::Ref<engine::Image> highligthImg;   // unused
    int count = 0;  // unexpected video statuses since the last paid video
    // Added to the screen so that it reads as complete in every state:
    engine::Ref<engine::Text> titleText;     // "Level Complete!", or "Every level done!" after the last level
    engine::Ref<engine::Text> totalText;     // the gold total, where no multiplier is offered
    engine::Ref<engine::Text> prizeDoneText; // where the bar stood, once no level prize is left
    bool lastLevelWon = false;               // this opening follows the win of the last level

    static constexpr const char* kLevelCompleteTitle = "Level Complete!";
    static constexpr const char* kAllLevelsDoneTitle = "Every level done!";
    static constexpr const char* kMoreSkinsInShop = "More skins in the shop";
    static constexpr const char* kEverySkinOwned = "Every skin collected!";

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void ContinueClick();
    void VideoCallback(const std::string& status);
    engine::Routine LoadTextAnimator();
    void InitDate();
    void SaveValue();
    void ComponentActive(int i);

private:
    void OnPlayVideo();
    void UnlockPrize();
    RewardRequest reward_;  // the prize video asked for and not yet paid
    // "No, thanks": the offer is declined and the screen goes on to the next level in the same tap.
    void Decline();
    void ShowTitle();
    // The line shown in place of the progress display when no level prize is left.
    void ShowPrizeDone(bool prizeLeft);
    // The first step of an opening: the award, the new progress (returned) and the prize icon.
    float ShowAward(const GameManager::ProcessValues& won);
    void ShowUnlockOffer();
    void ShowPlainReward(const GameManager::ProcessValues& won);
    void PulseGetLabel(engine::TweenManager& tweens);
    void ShowProgress(float endValue, bool prizeLeft);
    // The prize entry: entry skinRandomIndex of videoShopItem, or null when there is none.
    ShopItem* PrizeItem() const;
    // Entry skinRandomIndex of a candidate icon list, or null.
    engine::SpritePtr PrizeIcon(const std::vector<engine::SpritePtr>& group) const;
    int PrizePosition() const;
};

}  // namespace game
