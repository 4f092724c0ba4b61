/*
 * Drives one skin entry through locked, owned and selected. For a gold skin the state text is the
 * source; for a video skin videoState is, and the text is derived from it. Changes go through
 * ItemInit, which refreshes the views and then has the catalogue stored, so the other fields must
 * be set before it is called. A paid video leads through UnlockByVideo into OnClickEvent, the same
 * selection path a tap takes.
 */
#include "game/shop/ShopItem.h"

#include "engine/store/KeyValueStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/screens/PopupTexts.h"
#include "game/shop/ShopItemController.h"

namespace game {

namespace {
// Positions in stateObjs, so they must match the order in which the views are listed there.
constexpr int kLockView = 0;
constexpr int kUnlockView = 1;
constexpr int kSelectedView = 2;

void SetActive(const engine::ObjectRef& ref, bool active) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

void ShopItem::Awake() {
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<ShopItem>(this)](const std::string& status) {
        if (ShopItem* item = self.Get()) item->VideoCallback(status);
    });
}

void ShopItem::OnEnable() {
    if (itemType == kVideoSkin && videoState == 1)
        PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
}

void ShopItem::Start() {
    if (auto* own = gameObject().GetComponent<engine::Button>())
        own->AddListener([self = engine::Ref<ShopItem>(this)] {
            if (ShopItem* item = self.Get()) item->OnTapped();
        });
    if (engine::Button* unlock = unLockBtn.Get())
        unlock->AddListener([self = engine::Ref<ShopItem>(this)] {
            if (ShopItem* item = self.Get()) item->RequestUnlockVideo();
        });
}

void ShopItem::RequestUnlockVideo() {
    // Only a skin on offer (a video skin the victory screen has offered) can be unlocked this way.
    if (itemType == kVideoSkin && videoState == 1) reward_.Ask();
    if (PemraUtility::isAd) PemraUtility::SendMessageToAnroid(host::kShowVideo, gameObject().name());
    else VideoCallback(host::kVideoSuccess);
}

void ShopItem::ItemInit(const std::string& wanted) {
    if (itemType == kVideoSkin) {
        ShowVideoStage();
    } else if (itemType == kGoldSkin) {
        state = wanted;
        // A text other than the three known ones gives -1, which hides every state view.
        if (wanted == "Lock") ShowStateView(kLockView);
        else if (wanted == "Unlock") ShowStateView(kUnlockView);
        else if (wanted == "Selected") ShowStateView(kSelectedView);
        else ShowStateView(-1);
    }
    if (ShopItemController* catalogue = ShopItemController::instance.Get()) catalogue->SetJsonValue();
}

void ShopItem::ShowVideoStage() {
    engine::GameObject* unlock = unLockBtn ? &unLockBtn->gameObject() : nullptr;
    // Stage 0 is locked and covered, 1 is locked but on offer, 2 is owned, 3 is in use. Another
    // value leaves the views and state as they were.
    switch (videoState) {
        case 0:
        case 1:
            SetActive(mask, videoState == 0);
            if (unlock) unlock->SetActive(videoState == 1 && PemraUtility::videosOffered);
            state = "Lock";
            break;
        case 2:
        case 3:
            SetActive(mask, false);
            if (unlock) unlock->SetActive(false);
            ShowStateView(videoState == 2 ? kUnlockView : kSelectedView);
            state = videoState == 2 ? "Unlock" : "Selected";
            break;
        default:
            break;
    }
}

void ShopItem::ShowStateView(int view) {
    // Hiding all views first leaves at most one visible. The range check lets an entry have fewer
    // views than states.
    for (const engine::ObjectRef& obj : stateObjs) SetActive(obj, false);
    if (view >= 0 && view < static_cast<int>(stateObjs.size())) SetActive(stateObjs[static_cast<size_t>(view)], true);
}

void ShopItem::OnClickEvent() {
    // Stops both a locked skin and the one already in use.
    if (state != "Unlock") return;
    // The skin that leaves the selection and the one that takes it are one commit: a kill between
    // them would leave a catalogue with no skin in use.
    const engine::StoreTransaction transaction(scene().store());
    ShopItemController* catalogue = shopItemController.Get();
    if (!catalogue) catalogue = ShopItemController::instance.Get();
    // This entry is still "Unlock" here, so the catalogue resets it along with the other owned
    // ones: videoState 2 for a video skin, isSelected false. The lines below must therefore follow
    // this call, or the new selection would be undone.
    if (catalogue) catalogue->ChangeItemState(*this);
    if (itemType == kVideoSkin) videoState = 3;
    isSelected = true;
    ItemInit("Selected");
}

// A locked skin would look dead to a tap: the popup says what unlocks it.
void ShopItem::OnTapped() {
    GameManager* gm = GameManager::instance.Get();
    if (gm && state == "Lock") {
        if (itemType == kGoldSkin) gm->ShowWindow(popup_texts::kGoldSkinLocked);
        else if (itemType == kVideoSkin && videoState == 0) gm->ShowWindow(popup_texts::kLevelPrizeLocked);
        else if (itemType == kVideoSkin && videoState == 1) gm->ShowWindow(popup_texts::kLevelPrizeOffered);
    }
    // Called for a locked skin too, where it returns at once, so the popup is the only effect.
    OnClickEvent();
}

void ShopItem::VideoCallback(const std::string& status) {
    scene().log().Info("解锁皮肤按钮：" + status);
    GameManager* gm = GameManager::instance.Get();
    if (status == host::kVideoSuccess) {
        if (reward_.Take(*this)) UnlockByVideo();
    } else if (status == host::kVideoLoading) {
        if (gm) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        if (gm) gm->ShowWindow(host::kRewardFailed);
    } else {
        if (gm) gm->ShowWindow(host::kAdError);
        scene().log().Error("视频播放失败");
    }
}

void ShopItem::UnlockByVideo() {
    // The unlock and the selection of the skin are one commit.
    const engine::StoreTransaction transaction(scene().store());
    PemraUtility::SendMessageToAnroid(host::kGAReport, host::kReportSkinByVideo);
    scene().log().Info(host::kReportSkinByVideo);
    // Set before ItemInit, which derives a video skin's state from its stage: 2 gives "Unlock",
    // which OnClickEvent requires before it moves the skin on to 3, "Selected". Left at 1, the
    // state would stay "Lock" and the skin would not be selected.
    videoState = 2;
    ItemInit("Unlock");
    OnClickEvent();
    if (GameManager* gm = GameManager::instance.Get()) gm->SaveItem();
}

}  // namespace game
