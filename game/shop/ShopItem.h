#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/bridge/RewardRequest.h"

namespace game {

class ShopItemController;

// One skin in the shop: shows the skin's state, selects it when tapped while owned and, for a video
// skin the victory progress bar has offered, unlocks it with a rewarded video.
class ShopItem : public engine::Component {
public:
    // Skin kinds (itemType).
    static constexpr int kGoldSkin = 1;
    static constexpr int kVideoSkin = 2;

    // --- fields, in declared order ---
    engine::Ref<ShopItemController> shopItemController;
    int itemType = 0;
    int itemIndex = 0;
    bool isSelected = false;
    std::string state = "Lock";
    int videoState = 0;
    engine::ObjectRef mask;                  // cover of a video skin not yet offered
    engine::Ref<engine::Button> unLockBtn;   // plays the unlock video; may be absent
    std::vector<engine::ObjectRef> stateObjs;  // views of "Lock", "Unlock", "Selected"

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Shows `state` (for a video skin its stage decides instead) and stores the whole catalogue.
    void ItemInit(const std::string& state);
    // Selects this skin when it is owned and not yet selected.
    void OnClickEvent();
    // The host's answer to the unlock video.
    void VideoCallback(const std::string& status);
    // Unlocks and selects this video skin: the reward of its own video, or of the victory screen's.
    void UnlockByVideo();

private:
    void ShowVideoStage();
    void ShowStateView(int view);
    void RequestUnlockVideo();
    RewardRequest reward_;  // the unlock video asked for and not yet paid
    // The entry's own button: selects an owned skin, or says what unlocks a locked one.
    void OnTapped();
};

}  // namespace game
