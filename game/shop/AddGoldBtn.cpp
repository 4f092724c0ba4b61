/*
 * Pays gold for a rewarded video. A tap notes the request in reward_ and asks the host to show the
 * video, or, when ads are off, goes straight to the success answer. Both routes end in
 * VideoCallback, which grants the gold if reward_ accepts the success and otherwise opens a popup
 * naming the problem.
 */
#include "game/shop/AddGoldBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerProgress.h"
#include "game/shop/ShopPanel.h"

namespace game {

namespace {
// Re-requests of a video after unexpected answers, until one is paid.
constexpr int kMaxRetries = 2;
}  // namespace

void AddGoldBtn::Awake() {
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<AddGoldBtn>(this)](const std::string& status) {
        if (AddGoldBtn* b = self.Get()) b->VideoCallback(status);
    });
}

void AddGoldBtn::OnEnable() { PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name()); }

void AddGoldBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<AddGoldBtn>(this)] {
            if (AddGoldBtn* b = self.Get()) b->OnClick();
        });
}

void AddGoldBtn::OnClick() {
    // Must come before the branch below: with ads off, VideoCallback runs inside this same call
    // and already needs the open request to pay.
    reward_.Ask();
    if (PemraUtility::isAd) PemraUtility::SendMessageToAnroid(host::kShowVideo, gameObject().name());
    else VideoCallback(host::kVideoSuccess);
}

void AddGoldBtn::VideoCallback(const std::string& status) {
    // The reward and its gold are one commit.
    const engine::StoreTransaction transaction(scene().store());
    GameManager* gm = GameManager::instance.Get();
    if (status == host::kVideoSuccess) {
        if (reward_.Take(*this)) GrantGold();
    } else if (status == host::kVideoLoading) {
        if (gm) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        if (gm) gm->ShowWindow(host::kRewardFailed);
    } else {
        // The player asked for a video and got none: say so, as for the two named failures.
        if (gm) gm->ShowWindow(host::kAdError);
        // Only unexpected statuses count here, not the loading or failed answers. The first and
        // second ask the host to prepare a video again, the third does not; GrantGold sets the
        // count back to 0.
        count += 1;
        if (count <= kMaxRetries) PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    }
    if (engine::GameObject* mask = maskImg.Get()) mask->SetActive(false);
}

void AddGoldBtn::GrantGold() {
    count = 0;
    GameManager* gm = GameManager::instance.Get();
    ShopPanel* panel = shopPanel ? shopPanel.Get() : ShopPanel::instance.Get();
    if (gm) gm->progress().AddGold(kReward);
    PemraUtility::SendMessageToAnroid(host::kGAReport, host::kReportCoinsByVideo);
    scene().log().Info(host::kReportCoinsByVideo);
    // Runs after AddGold so that the panel judges its buy button with the new total.
    if (panel) panel->JudgeBuyBtn();
}

}  // namespace game
