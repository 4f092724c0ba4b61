// Level completion and advance, the popup window, the victory values and the tutorial guides.
#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerProgress.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/GuideLesson.h"
#include "game/core/StoreKeys.h"
#include "game/screens/GamePanel.h"
#include "game/scene/BoardCameraPose.h"
#include "game/shop/ShopItemController.h"

namespace game {

namespace {
constexpr float kHolderRest = 30.0f;  // the standby holder's X while it waits off screen
}

engine::Routine GameManager::LoadEffects() {
    // One win, one advance: a second celebration of the same level (a skip during the first) is dropped.
    if (levelEnding_) co_return;
    levelEnding_ = true;
    GameListState(false);
    PemraUtility::SendMessageToAnroid(host::kLevelComplete, std::to_string(currentLevel) + ",0");
    co_await engine::WaitForSeconds(1.0);
    // Each celebration destroys the copies it made itself: the next level can be won before this one's
    // last step, and its celebration's new list must not make this one's copies outlive it.
    std::vector<engine::ObjectRef> made;
    const glm::vec3 shift = CelebrationShift();
    for (int i = -1; i <= 1; ++i)
        if (effects)
            made.push_back(scene().Instantiate(*effects, glm::vec3(0, static_cast<float>(i) * 1.5f, -7) + shift,
                                               glm::quat(1, 0, 0, 0)));
    efObjets = made;
    co_await engine::WaitForSeconds(1.5);
    PlayAudio(2);
    if (engine::GameObject* panel = victoryPanel.Get()) panel->SetActive(true);
    co_await engine::WaitForSeconds(3.0);
    for (const auto& effect : made) scene().Destroy(effect.Get());
}

glm::vec3 GameManager::CelebrationShift() const {
    // The bursts stand where the camera's resting pose sees them; the camera frames each board by
    // moving without turning, so the bursts move with it and fill the view just the same.
    const engine::Camera* lens = scene().events().mainCamera();
    if (!lens) return glm::vec3(0);
    return lens->gameObject().position() - glm::vec3(camera::kPositionX, camera::kPositionY, camera::kPositionZ);
}

bool GameManager::CanRestartLevel() const { return !levelEnding_ && !targetObj; }

void GameManager::VictoryContinueAction() {
    // A swap still sliding (a second retry within half a second) ends first, so that this one's
    // slide-out only ever destroys the board that is in play now.
    FinishBoardSwap();
    levelEnding_ = false;
    StartCoroutine(LoadGuide());
    PemraUtility::SendMessageToAnroid(host::kLevelStart, std::to_string(currentLevel));
    ChangeBg();
    if (GamePanel* hud = gamePanel.Get()) hud->ShowLevel(currentLevel);

    engine::TweenManager& tweens = scene().tweens();
    const engine::ObjectRef board = mainPos;
    const engine::ObjectRef standby = outsidePos;
    const engine::Ref<GameManager> self(this);
    // The board coming in is the one built for this swap, whatever later builds put in tempList.
    const std::vector<engine::Ref<GamePillars>> incoming = tempList;
    swap_.endOut = [board] {
        engine::GameObject* h = board.Get();
        if (!h) return;
        std::vector<engine::GameObject*> oldPillars;
        for (int i = 0; i < h->childCount(); ++i) oldPillars.push_back(h->GetChild(i));
        for (engine::GameObject* pillar : oldPillars) h->scene().Destroy(pillar);
        h->localPosition = glm::vec3(0);
    };
    swap_.endIn = [self, board, standby, incoming] {
        GameManager* gm = self.Get();
        engine::GameObject* h = standby.Get();
        if (!gm || !h) return;
        gm->pillarsList = incoming;
        for (const auto& pillarRef : gm->pillarsList)
            if (GamePillars* pillar = pillarRef.Get()) pillar->gameObject().SetParent(board.Get(), true);
        h->localPosition = glm::vec3(kHolderRest, 0, 0);
    };
    swap_.slideOut = {};
    swap_.slideIn = {};
    if (engine::GameObject* holder = board.Get())
        swap_.slideOut = tweens.LocalMoveAxis(*holder, 0, -kHolderRest, 0.5f).OnComplete([self] {
            if (GameManager* gm = self.Get()) gm->swap_.endOut();
        });
    if (engine::GameObject* holder = standby.Get())
        swap_.slideIn = tweens.LocalMoveAxis(*holder, 0, 0, 0.5f).OnComplete([self] {
            if (GameManager* gm = self.Get()) gm->swap_.endIn();
        });
}

void GameManager::FinishBoardSwap() {
    const bool outRunning = swap_.slideOut.IsActive(), inRunning = swap_.slideIn.IsActive();
    if (!outRunning && !inRunning) return;
    swap_.slideOut.Kill();
    swap_.slideIn.Kill();
    if (outRunning) swap_.endOut();
    if (inRunning) {
        // The incoming pillars keep their world places when re-parented: put the standby holder
        // where its slide would have ended, so they land where the slide would have put them.
        if (engine::GameObject* h = outsidePos.Get()) h->localPosition.x = 0;
        swap_.endIn();
    }
}

void GameManager::Skip() { StartCoroutine(LoadEffects()); }

void GameManager::ReStartactive() {
    scene().log().Info("关闭");
    for (const auto& guide : levelGuide)
        if (engine::GameObject* g = guide.Get()) g->SetActive(false);
}

void GameManager::ShowWindow(const std::string& content) {
    engine::GameObject* popup = Popupwindow.Get();
    if (!popup) return;
    if (auto* label = popup->GetComponentInChildren<engine::Text>()) label->text = content;
    popup->SetActive(true);
    popupCloses_.push_back(scene().time() + kPopupSeconds);
    // One routine hides the popup while closing times are waiting.
    if (popupCloses_.size() == 1) StartCoroutine(CloseShowWindow());
}

engine::Routine GameManager::CloseShowWindow() {
    while (!popupCloses_.empty()) {
        if (const double left = popupCloses_.front() - scene().time(); left > 1e-6) co_await engine::WaitForSeconds(left);
        popupCloses_.pop_front();
        if (engine::GameObject* popup = Popupwindow.Get()) popup->SetActive(false);
    }
}

// Switching the manager off ended its routines, the popup's with them: closing times left from
// before are forgotten when it comes back on.
void GameManager::OnEnable() { popupCloses_.clear(); }

void GameManager::ShowDate() {
    progress_->Win(currentGold);
    engine::KeyValueStore& store = scene().store();
    const int won = currentLevel - 1;
    // Once the lessons are behind the player their hands never show again, also after the start over.
    if (won >= GuideLesson::LastLevel() && store.GetInt(keys::kTutorialDone) == 0) store.SetInt(keys::kTutorialDone, 1);
    if (won % 5 == 0) {
        scene().log().Info("-------" + std::to_string(won));
        progress_->AdvanceVariant();
        if (ShopItemController* shop = ShopItemController::instance.Get()) shop->ShowIcon();
    }
    scene().log().Info("获取金币：" + std::to_string(currentGold) + "总金币：" + std::to_string(goldValue));
}

GameManager::ProcessValues GameManager::GetProcess() {
    const auto& levels = levelData.levels;
    if (levels.empty()) return {0.0f, 0, 0};
    // After the start over at the end of the list the level just won is the last record.
    const int index = currentLevel - 2;
    const Leves& won = index >= 0 && index < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(index)]
                                                                              : levels.back();
    return {won.process, won.boost, won.award};
}

void GameManager::ShowAction() {
    engine::GameObject* hand = handImg.Get();
    if (!hand) return;
    for (const auto& pillarRef : pillarsList) {
        GamePillars* pillar = pillarRef.Get();
        if (pillar && !pillar->childList.empty())
            hand->localPosition = glm::vec3(pillar->gameObject().localPosition.x + 0.2f, 0, -2.784f);
    }
}

void GameManager::LevelGuideActive() {
    // Past the tutorial levels no guide stays up, even one whose lesson was skipped unfinished.
    for (const auto& guide : levelGuide)
        if (engine::GameObject* g = guide.Get()) g->SetActive(false);
    if (!GuideLesson::ForLevel(currentLevel) || scene().store().GetInt(keys::kTutorialDone) != 0) return;
    const size_t index = static_cast<size_t>(currentLevel - 1);
    if (index < levelGuide.size())
        if (engine::GameObject* g = levelGuide[index].Get()) g->SetActive(true);
}

engine::Routine GameManager::LoadGuide() {
    co_await engine::WaitForSeconds(0.1);
    LevelGuideActive();
}

}  // namespace game
