/*
 * Runs the HUD's buttons and labels and carries out a level skip paid for by a video. OnSkip
 * records a request in reward_, VideoCallback redeems it and starts GameManager's LoadEffects, and
 * ShowLevel withdraws a request still open when a level is shown. The gold label is fed by a
 * watcher on the player's progress, which goldHeld_ mutes while another screen is in front.
 */
#include "game/screens/GamePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerProgress.h"
#include "game/shop/ShopPanel.h"

namespace game {

engine::Ref<GamePanel> GamePanel::instance;

namespace {
constexpr int kRetryLimit = 2;  // re-preparations of the video after unexpected statuses
}  // namespace

void GamePanel::Awake() {
    instance = this;
    // GameManager may not be set yet at this point, so Start tries again; watchingGold_ keeps the
    // second call from registering another watcher.
    WatchGold();
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<GamePanel>(this)](const std::string& status) {
        if (GamePanel* p = self.Get()) p->VideoCallback(status);
    });
}

void GamePanel::OnDestroy() {
    // If another GamePanel has taken over instance by now, its entry stays.
    if (instance.Get() == this) instance.Reset();
}

void GamePanel::Start() {
    WatchGold();
    ListenToChild("RetryBtn", &GamePanel::OnRetry);
    ListenToChild("StopBtn", &GamePanel::OnPause);
    ListenToChild("ShopBtn", &GamePanel::OnShop);
    if (engine::Button* skip = gotoBtn.Get())
        skip->AddListener([self = engine::Ref<GamePanel>(this)] {
            if (GamePanel* p = self.Get()) p->OnSkip();
        });
}

void GamePanel::ListenToChild(const char* name, void (GamePanel::*handler)()) {
    engine::GameObject* child = gameObject().Find(name);
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        // A missing child costs only its own button: the error is logged and Start goes on to the
        // next.
        scene().log().Error(std::string("HUD button ") + name + " is missing");
        return;
    }
    button->AddListener([self = engine::Ref<GamePanel>(this), handler] {
        if (GamePanel* p = self.Get()) (p->*handler)();
    });
}

// The current level is rebuilt off screen and swapped in; the skip video is offered from now on.
// Refused while a move runs or a win is being celebrated: the win would count twice.
void GamePanel::OnRetry() {
    if (const GameManager* gm = GameManager::instance.Get(); gm && !gm->CanRestartLevel()) return;
    PemraUtility::Report(*this, host::kReportRestart);
    PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    if (GameManager* gm = GameManager::instance.Get()) {
        gm->CreateTemp(-1);
        gm->VictoryContinueAction();
    }
    // Set after the swap, so a ShowLevel call made during it cannot leave the button hidden.
    if (engine::Button* skip = gotoBtn.Get()) skip->gameObject().SetActive(PemraUtility::videosOffered);
}

void GamePanel::OnPause() {
    PemraUtility::Report(*this, host::kReportSuspend);
    if (engine::GameObject* start = startPanel.Get()) scene().tweens().LocalMoveAxis(*start, 0, 0, 0.3f);
}

void GamePanel::OnShop() {
    PemraUtility::Report(*this, host::kReportShop);
    engine::GameObject* shop = shopPanel.Get();
    if (shop) shop->SetActive(true);
    HoldGold();  // the shop covers the HUD; its own coin label shows the gold
    ShopPanel* panel = ShopPanel::instance.Get();
    if (shop) scene().tweens().LocalMoveAxis(*shop, 0, 0, 0.2f);
    if (panel) panel->JudgeBuyBtn();
}

void GamePanel::OnSkip() {
    // The request has to exist before the video is shown, because the callback passed below goes
    // straight to VideoCallback, where a success that reward_ does not accept is ignored.
    reward_.Ask();
    PemraUtility::ShowRewardedVideo(*this, host::kReportSkip, [this] { VideoCallback(host::kVideoSuccess); });
}

void GamePanel::VideoCallback(const std::string& status) {
    GameManager* gm = GameManager::instance.Get();
    if (status == host::kVideoSuccess) {
        if (!reward_.Take(*this)) return;
        count = 0;
        scene().log().Info("执行跳关");
        if (gm) gm->StartCoroutine(gm->LoadEffects());
    } else if (status == host::kVideoLoading) {
        if (gm) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        if (gm) gm->ShowWindow(host::kRewardFailed);
    } else {
        // The player asked for a video and got none: say so, as for the two named failures.
        if (gm) gm->ShowWindow(host::kAdError);
        // Loading and failed leave count alone, so unexpected statuses add up across tries: the
        // first two prepare the video again, the third does not, until a paid skip sets count back
        // to 0.
        if (++count <= kRetryLimit) PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    }
}

void GamePanel::ShowLevel(int level) {
    if (engine::Text* label = levelText.Get()) label->text = "Level  " + std::to_string(level);
    if (engine::Button* skip = gotoBtn.Get()) skip->gameObject().SetActive(false);
    reward_.Withdraw();  // a new level: the skip offered for the last one is gone
}

void GamePanel::WatchGold() {
    GameManager* gm = GameManager::instance.Get();
    if (watchingGold_ || !gm) return;
    watchingGold_ = true;
    gm->progress().Watch([self = engine::Ref<GamePanel>(this)](const PlayerProgress& now) {
        if (GamePanel* p = self.Get(); p && !p->goldHeld_) p->SetGoldLabel(now.gold());
    });
}

void GamePanel::HoldGold() { goldHeld_ = true; }

// Changes made while the label was held were not written to it, so the total is read afresh: a
// label held at 100 while 40 is won goes straight to 140.
void GamePanel::ShowGold() {
    goldHeld_ = false;
    if (const GameManager* gm = GameManager::instance.Get()) SetGoldLabel(gm->progress().gold());
}

void GamePanel::SetGoldLabel(int value) {
    if (engine::Text* label = gold.Get()) label->text = std::to_string(value);
}

}  // namespace game
