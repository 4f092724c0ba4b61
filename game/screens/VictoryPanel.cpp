#include "game/screens/VictoryPanel.h"

#include <cstdint>
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/ShortestDecimal.h"
#include "game/core/PlayerProgress.h"
#include "game/screens/GamePanel.h"
#include "game/screens/TextValueChange.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemController.h"

namespace game {

namespace {

// The number a label shows, cut toward zero; 0 when it shows none.
int WholeNumberOf(const std::string& text) { return static_cast<int>(std::strtof(text.c_str(), nullptr)); }

void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the whole object that carries the component, not just the component.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->gameObject().SetActive(active);
}

void SetScale(const engine::ObjectRef& object, float scale) {
    if (engine::GameObject* o = object.Get()) o->localScale = glm::vec3(scale);
}

void ScaleTo(engine::TweenManager& tweens, const engine::ObjectRef& object, float scale, float duration) {
    if (engine::GameObject* o = object.Get()) tweens.Scale(*o, glm::vec3(scale), duration);
}

void ShowSprite(const engine::Ref<engine::Image>& image, const engine::SpritePtr& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite ? sprite->name : "";
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

constexpr float kGrowTime = 0.3f;    // the award, the multiplier panel and continue scale in this fast
constexpr float kBarTime = 2.0f;     // the progress bar fills this slowly
constexpr int kRatingLevel = 4;      // the rating prompt follows the win of this level
constexpr int kRetryLimit = 2;       // re-preparations of the video after unexpected statuses
constexpr int kPulsingBoost = 5;     // the biggest multiplier draws the eye with a pulse

}  // namespace

void VictoryPanel::Awake() {
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<VictoryPanel>(this)](const std::string& status) {
        if (VictoryPanel* p = self.Get()) p->VideoCallback(status);
    });
    const GameManager* gm = GameManager::instance.Get();
    oldValue = gm ? gm->progress().skinProgress() : 0.0f;
    SetText(ScheduleText, ShortestDecimalText(oldValue * 100));
    if (engine::Image* bar = ScheduleImg.Get()) bar->SetFillAmount(oldValue);
    scene().log().Info("读取的进度为：" + ShortestDecimalText(oldValue));
}

void VictoryPanel::OnEnable() {
    reward_.Withdraw();  // every opening makes its own offer
    // A win is one commit: level, gold, variant, the start over at the end of the list, progress.
    const engine::StoreTransaction transaction(scene().store());
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (GamePanel* hud = GamePanel::instance.Get()) hud->HoldGold();  // this screen covers the HUD
    lastLevelWon = gm->currentLevel >= static_cast<int>(gm->levelData.levels.size());
    ShowTitle();
    if (gm->currentLevel == kRatingLevel) PemraUtility::SendMessageToAnroid(host::kShowRating, "");
    gm->ShowDate();
    gm->CreateTemp(-1);
    SetScale(goldIcon, 0);
    if (engine::Text* label = goldText.Get()) SetScale(label->gameObject(), 0);
    SetScale(adPanel, 0);
    SetScale(continueImg, 0);
    StartCoroutine(LoadTextAnimator());
    SaveValue();
}

void VictoryPanel::Start() {
    const engine::Ref<VictoryPanel> self(this);
    if (engine::Button* b = continueBtn.Get())
        b->AddListener([self] { if (VictoryPanel* p = self.Get()) p->ContinueClick(); });
    if (engine::Button* b = playVideoBtn.Get())
        b->AddListener([self] { if (VictoryPanel* p = self.Get()) p->OnPlayVideo(); });
    if (engine::Button* b = lostBtn.Get())
        b->AddListener([self] { if (VictoryPanel* p = self.Get()) p->Decline(); });
}

void VictoryPanel::Decline() {
    ComponentActive(2);
    ContinueClick();
}

// The game starts over at level 1 after the last level; the screen of that win says so.
void VictoryPanel::ShowTitle() {
    SetText(titleText, lastLevelWon ? kAllLevelsDoneTitle : kLevelCompleteTitle);
}

void VictoryPanel::OnPlayVideo() {
    // Only an unlock offer that is still open can be paid: once it was declined or taken the
    // button is gone, and a press (or an answer) then unlocks nothing.
    if (isRsult) reward_.Ask();
    if (PemraUtility::isAd) PemraUtility::SendMessageToAnroid(host::kShowVideo, gameObject().name());
    else VideoCallback(host::kVideoSuccess);
}

// Gives -1 without a shop. The index is not checked against a list here, so each caller must
// compare it with the size of the list it reads.
int VictoryPanel::PrizePosition() const {
    const ShopItemController* shop = shopItemController.Get();
    return shop ? shop->skinRandomIndex : -1;
}

ShopItem* VictoryPanel::PrizeItem() const {
    const int at = PrizePosition();
    if (at < 0 || at >= static_cast<int>(videoShopItem.size())) return nullptr;
    return videoShopItem[static_cast<size_t>(at)].Get();
}

engine::SpritePtr VictoryPanel::PrizeIcon(const std::vector<engine::SpritePtr>& group) const {
    const int at = PrizePosition();
    if (at < 0 || at >= static_cast<int>(group.size())) return nullptr;
    return group[static_cast<size_t>(at)];
}

engine::Routine VictoryPanel::LoadTextAnimator() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) co_return;
    const GameManager::ProcessValues won = gm->GetProcess();
    const float endValue = ShowAward(won);
    const bool full = endValue * 100 >= 100 && PemraUtility::videosOffered;
    const bool prizeLeft = !iconGroup.empty();

    co_await engine::WaitForSeconds(0.5);

    if (full && prizeLeft) ShowUnlockOffer();
    else ShowPlainReward(won);
    ShowProgress(endValue, prizeLeft);
    const GameManager* after = GameManager::instance.Get();
    if (after && after->currentLevel > kRatingLevel) co_await engine::WaitForSeconds(3.0);
    ScaleTo(scene().tweens(), continueImg, 1, kGrowTime);
}

float VictoryPanel::ShowAward(const GameManager::ProcessValues& won) {
    SetText(goldText, "+" + std::to_string(won.award));
    const engine::Image* bar = ScheduleImg.Get();
    const float endValue = won.process + (bar ? bar->fillAmount() : 0.0f);
    oldValue = endValue;
    scene().log().Info("当前完成进度为：" + ShortestDecimalText(endValue));

    const bool offer = !iconGroup.empty() && endValue * 100 >= 100 && PemraUtility::videosOffered;
    if (iconGroup.empty()) {
        SetActive(iconImg, false);
    } else if (offer) {
        PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
        ShowSprite(iconImg, PrizeIcon(colorIconGroup));
    } else {
        ShowSprite(iconImg, PrizeIcon(iconGroup));
    }
    // No offer's buttons from an earlier opening (a prize taken by its video leaves them on) may
    // show beside a plain reward.
    if (!offer) {
        SetActive(lostBtn, false);
        SetActive(playVideoBtn, false);
    }
    engine::TweenManager& tweens = scene().tweens();
    ScaleTo(tweens, goldIcon, 1, kGrowTime);
    if (engine::Text* label = goldText.Get()) ScaleTo(tweens, label->gameObject(), 1, kGrowTime);
    return endValue;
}

void VictoryPanel::ShowUnlockOffer() {
    ComponentActive(1);
    // Set when the offer is made, not when the video is paid, so ContinueClick settles the prize
    // after a declined offer too.
    isRsult = true;
    if (ShopItem* prize = PrizeItem()) {
        prize->videoState = 1;
        prize->ItemInit("Lock");
    }
    if (engine::Image* bar = ScheduleImg.Get()) scene().tweens().Fill(*bar, 1, kBarTime);
}

void VictoryPanel::ShowPlainReward(const GameManager::ProcessValues& won) {
    ComponentActive(3);
    if (engine::GameObject* panel = adPanel.Get()) {
        if (won.boost != 0 && PemraUtility::videosOffered) {
            panel->SetActive(true);
            if (engine::GameObject* label = getText.Get())
                if (auto* text = label->GetComponent<engine::Text>()) text->text = "Get X" + std::to_string(won.boost);
            SetText(adText, std::to_string(int64_t{won.boost} * won.award));
            engine::TweenManager& tweens = scene().tweens();
            PulseGetLabel(tweens);
            tweens.Scale(*panel, glm::vec3(1), kGrowTime);
            if (won.boost == kPulsingBoost) {
                panel->localScale = glm::vec3(1);
                tweens.Scale(*panel, glm::vec3(1.1f), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
            }
        } else {
            panel->SetActive(false);
        }
    }
    // Without a multiplier offer the gold total takes its place, so the screen is not left bare.
    const GameManager* gm = GameManager::instance.Get();
    SetText(totalText, "Total gold: " + std::to_string(gm ? gm->progress().gold() : 0));
    SetActive(totalText, won.boost == 0 || !PemraUtility::videosOffered);
    SetActive(playVideoBtn, false);
}

// The "Get X" label pulses while the panel shows; the loop ends by itself when the screen closes, so
// each showing starts it afresh from rest.
void VictoryPanel::PulseGetLabel(engine::TweenManager& tweens) {
    engine::GameObject* label = getText.Get();
    if (!label) return;
    tweens.KillTarget(*label);
    label->localScale = glm::vec3(1);
    tweens.Scale(*label, glm::vec3(1.1f), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

// The bar and the percentage move on to the new progress; both are hidden when no prize is left.
void VictoryPanel::ShowProgress(float endValue, bool prizeLeft) {
    SetActive(schedule, prizeLeft);
    SetActive(ScheduleImg, prizeLeft);
    SetActive(ScheduleText, prizeLeft);
    ShowPrizeDone(prizeLeft);
    if (engine::Image* bar = ScheduleImg.Get()) scene().tweens().Fill(*bar, endValue, kBarTime);
    if (TextValueChange* counter = TextValueChange::instance.Get()) {
        const engine::Text* percent = ScheduleText.Get();
        const int from = percent ? WholeNumberOf(percent->text) : 0;
        // The percentage stops at 100, like the bar: a full bar never reads "116%".
        const int to = static_cast<int>(std::min(endValue, 1.0f) * 100);
        counter->StartCoroutine(counter->DigitalAnimation(from, to));
    }
}

void VictoryPanel::ShowPrizeDone(bool prizeLeft) {
    SetActive(prizeDoneText, !prizeLeft);
    if (prizeLeft) return;
    bool everyOwned = true;
    if (const ShopItemController* shop = shopItemController.Get())
        for (const auto& entry : shop->shopItems)
            if (const ShopItem* item = entry.Get(); item && item->state == "Lock") everyOwned = false;
    SetText(prizeDoneText, everyOwned ? kEverySkinOwned : kMoreSkinsInShop);
}

void VictoryPanel::SaveValue() {
    scene().log().Info("保存当前进度：" + ShortestDecimalText(oldValue));
    if (GameManager* gm = GameManager::instance.Get()) gm->progress().SaveSkinProgress(oldValue);
}

void VictoryPanel::ComponentActive(int i) {
    scene().log().Info(std::to_string(i) + "----");
    engine::GameObject* goldLabel = goldText ? &goldText->gameObject() : nullptr;
    switch (i) {
        case 1:  // the unlock offer; the gold just won stays in view above it
            SetActive(adPanel, false);
            SetActive(totalText, false);
            SetActive(lostText, false);
            SetActive(continueBtn, false);
            SetActive(goldIcon, true);
            if (goldLabel) goldLabel->SetActive(true);
            SetActive(playVideoBtn, true);
            SetActive(lostBtn, true);
            break;
        case 2:  // the offer declined
            reward_.Withdraw();
            if (ShopItemController* shop = ShopItemController::instance.Get()) shop->SetJsonValue();
            SetActive(goldIcon, true);
            if (goldLabel) goldLabel->SetActive(true);
            SetActive(continueBtn, true);
            SetActive(lostText, true);
            SetActive(ScheduleText, false);
            SetActive(playVideoBtn, false);
            SetActive(lostBtn, false);
            break;
        case 3:  // the plain reward: no offer to take or decline, whatever an earlier opening left
            SetActive(goldIcon, true);
            if (goldLabel) goldLabel->SetActive(true);
            SetActive(continueBtn, true);
            SetActive(lostText, false);
            SetActive(playVideoBtn, false);
            SetActive(lostBtn, false);
            break;
        default: break;
    }
}

void VictoryPanel::VideoCallback(const std::string& status) {
    // A video reward and everything it settles are one commit.
    const engine::StoreTransaction transaction(scene().store());
    if (status == host::kVideoSuccess) {
        if (reward_.Take(*this)) UnlockPrize();
    } else if (status == host::kVideoLoading) {
        if (GameManager* gm = GameManager::instance.Get()) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        if (GameManager* gm = GameManager::instance.Get()) gm->ShowWindow(host::kRewardFailed);
    } else {
        // The player asked for a video and got none: say so, as for the two named failures.
        if (GameManager* gm = GameManager::instance.Get()) gm->ShowWindow(host::kAdError);
        if (++count <= kRetryLimit) PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    }
}

void VictoryPanel::UnlockPrize() {
    count = 0;
    SetActive(defultObj, false);
    if (ShopItem* prize = PrizeItem()) prize->UnlockByVideo();
    SetActive(unLockObj, true);
    ShowSprite(unLockObjIcon, PrizeIcon(colorIconGroup));
    SetActive(continueBtn, true);
    if (ShopItemController* shop = ShopItemController::instance.Get()) shop->SetJsonValue();
    PemraUtility::SendMessageToAnroid(host::kGAReport, host::kReportSkinByProgress);
    scene().log().Info(host::kReportSkinByProgress);
}

void VictoryPanel::ContinueClick() {
    // Settling the prize (progress, pick, skin states) is one commit.
    const engine::StoreTransaction transaction(scene().store());
    reward_.Withdraw();  // the offer is settled: a late answer unlocks nothing
    if (isRsult) InitDate();
    if (engine::GameObject* unlocked = unLockObj.Get(); unlocked && unlocked->activeSelf()) {
        SetActive(defultObj, true);
        unlocked->SetActive(false);
    }
    if (GameManager* gm = GameManager::instance.Get()) gm->VictoryContinueAction();
    if (GamePanel* hud = GamePanel::instance.Get()) hud->ShowGold();
    gameObject().SetActive(false);
    isRsult = false;
}

void VictoryPanel::InitDate() {
    const int at = PrizePosition();
    if (at >= 0 && at < static_cast<int>(videoShopItem.size()))
        videoShopItem.erase(videoShopItem.begin() + at);
    if (GameManager* gm = GameManager::instance.Get()) gm->progress().SettlePrize();
    if (engine::Image* bar = ScheduleImg.Get()) bar->SetFillAmount(0);
    if (ShopItemController* shop = shopItemController.Get()) shop->GetVideoIndex();
}

}  // namespace game
