/*
 * Multiplies the gold of a won level in return for a video. A click records the request in reward_
 * and then asks the host for the video, or gives the success answer itself when isAd is false. The
 * host's status comes back through VideoCallback, and a success pays only if reward_ accepts it.
 * Paying also continues past the victory screen, and disabling the panel withdraws a request still
 * open.
 */
#include "game/screens/AdPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerProgress.h"
#include "game/screens/VictoryPanel.h"

namespace game {

namespace {
constexpr int kRetryLimit = 2;  // re-preparations of the video after unexpected statuses
}

void AdPanel::Awake() {
    // The handler holds a Ref and tests it on each call, so a status for a panel the Ref no longer
    // reaches is dropped.
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<AdPanel>(this)](const std::string& status) {
        if (AdPanel* p = self.Get()) p->VideoCallback(status);
    });
}

void AdPanel::OnEnable() {
    engine::TweenManager& tweens = scene().tweens();
    if (engine::GameObject* bg = bgImg.Get())
        tweens.Scale(*bg, glm::vec3(1.1f), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    if (engine::GameObject* light = lightImg.Get())
        tweens.LocalMoveAxis(*light, 0, kStreakToX, 3.0f).SetLoops(-1, engine::LoopType::Restart);
}

// Both loops have no end, so they are stopped here. The resets give the next OnEnable its starting
// values: with the scale left at 1.06, the pulse would swing only between 1.06 and 1.1.
void AdPanel::OnDisable() {
    reward_.Withdraw();  // the offer has closed: a late answer multiplies nothing
    engine::TweenManager& tweens = scene().tweens();
    if (engine::GameObject* light = lightImg.Get()) {
        light->localPosition = glm::vec3(kStreakFromX, 0, 0);
        tweens.KillTarget(*light);
    }
    if (engine::GameObject* bg = bgImg.Get()) {
        bg->localScale = glm::vec3(1);
        tweens.KillTarget(*bg);
    }
}

void AdPanel::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<AdPanel>(this)] {
            if (AdPanel* p = self.Get()) p->OnClick();
        });
}

void AdPanel::OnClick() {
    reward_.Ask();
    if (!PemraUtility::isAd) {
        VideoCallback(host::kVideoSuccess);
        return;
    }
    scene().log().Info("翻倍接口调用");
    PemraUtility::SendMessageToAnroid(host::kShowVideo, gameObject().name());
}

void AdPanel::VideoCallback(const std::string& status) {
    // The multiplied gold and the continue it leads to are one commit.
    const engine::StoreTransaction transaction(scene().store());
    scene().log().Info("回调方法：" + status);
    GameManager* gm = GameManager::instance.Get();
    if (status == host::kVideoSuccess) {
        if (reward_.Take(*this)) GrantMultipliedGold();
    } else if (status == host::kVideoLoading) {
        count = 0;
        if (gm) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        if (gm) gm->ShowWindow(host::kRewardFailed);
    } else {
        // The player asked for a video and got none: say so, as for the two named failures.
        if (gm) gm->ShowWindow(host::kAdError);
        // The count rises before the test: the first and second unexpected statuses prepare the
        // video again, the third (3 <= 2 fails) only shows the window.
        if (++count <= kRetryLimit) PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
        scene().log().Error("失败，奖励不翻倍！");
    }
}

// The victory screen already paid the award once; the video pays it (boost - 1) times more.
void AdPanel::GrantMultipliedGold() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    const GameManager::ProcessValues won = gm->GetProcess();
    for (const int factor : {3, 5})
        if (won.boost == factor) {
            const std::string event = std::to_string(factor) + "t";
            PemraUtility::SendMessageToAnroid(host::kGAReport, event);
            scene().log().Info(event);
        }
    scene().log().Info("回调成功");
    VictoryPanel* victory = victoryPanel.Get();
    if (victory)
        if (engine::Text* label = victory->goldText.Get()) label->text = "+" + std::to_string(int64_t{won.award} * won.boost);
    // With an award of 20 and a boost of 3 the label reads +60 but 40 is added, as 20 is already
    // in the total. Widening to int64_t comes before the product, so it is not computed in int.
    gm->progress().AddGold(int64_t{won.award} * (won.boost - 1));
    // Runs after AddGold because ContinueClick has the HUD read the gold total again.
    if (victory) victory->ContinueClick();
    gameObject().SetActive(false);
}

}  // namespace game
