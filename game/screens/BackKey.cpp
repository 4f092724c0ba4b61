#include "game/screens/BackKey.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/screens/GamePanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StartPanel.h"
#include "game/screens/VictoryPanel.h"
#include "game/shop/ShopPanel.h"

namespace game {

namespace {

// Closed panels shrink to nothing (settings) or sit off screen to the right (shop, start screen).
bool SettingsOpen() {
    const SettingPanel* settings = SettingPanel::instance.Get();
    return settings && settings->gameObject().activeInHierarchy() && settings->gameObject().localScale.x > 0;
}

bool ShopOpen() {
    const ShopPanel* shop = ShopPanel::instance.Get();
    return shop && shop->gameObject().activeInHierarchy() &&
           shop->gameObject().localPosition.x < ShopPanel::kPageWidth;
}

engine::GameObject* StartScreen() {
    const GamePanel* hud = GamePanel::instance.Get();
    return hud ? hud->startPanel.Get() : nullptr;
}

// A start screen still sliding in already counts as shown, so a second key press during the slide
// goes to the host instead of pausing again.
bool StartScreenShown() {
    const engine::GameObject* start = StartScreen();
    return start && start->activeInHierarchy() && start->localPosition.x < StartPanel::kHiddenX;
}

// False tells the caller that nothing was pressed and the next step should be tried.
bool Press(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    button->Click();
    return true;
}

engine::Button* PauseButton() {
    GamePanel* hud = GamePanel::instance.Get();
    engine::GameObject* stop = hud ? hud->gameObject().Find("StopBtn") : nullptr;
    return stop ? stop->GetComponent<engine::Button>() : nullptr;
}

// From a win (or a skip) until the next board comes in: the celebration, then the victory screen.
// A move in progress also keeps a retry out, but is no win.
bool LevelBeingWon() {
    const GameManager* gm = GameManager::instance.Get();
    return gm && !gm->CanRestartLevel() && !gm->targetObj;
}

VictoryPanel* OpenVictoryScreen() {
    const GameManager* gm = GameManager::instance.Get();
    engine::GameObject* screen = gm ? gm->victoryPanel.Get() : nullptr;
    return screen && screen->activeInHierarchy() ? screen->GetComponent<VictoryPanel>() : nullptr;
}

// Continue counts as shown once its image has grown in fully: before that it takes no taps either.
engine::Button* ShownContinue(const VictoryPanel& victory) {
    engine::Button* button = victory.continueBtn.Get();
    const engine::GameObject* image = victory.continueImg.Get();
    if (!button || !button->gameObject().activeInHierarchy() || !image || image->localScale.x < 1.0f) return nullptr;
    return button;
}

}  // namespace

void BackKey::Press() {
    if (SettingsOpen() && game::Press(SettingPanel::instance.Get()->closerBtn.Get())) return;
    if (ShopOpen() && game::Press(ShopPanel::instance.Get()->backBtn.Get())) return;
    // A level being won never slides the start screen in behind it: the key waits for Continue.
    if (const VictoryPanel* victory = OpenVictoryScreen()) {
        game::Press(ShownContinue(*victory));
        return;
    }
    if (LevelBeingWon()) return;
    if (!StartScreenShown() && game::Press(PauseButton())) return;
    PemraUtility::SendMessageWithoutArgument(host::kOnBackPressed);
}

}  // namespace game
