/*
 * Works out from the live scene which panel is on top and presses that panel's own button. The
 * checks run from the topmost panel down, and a step whose button is missing or inactive falls
 * through to the next, ending with the host.
 */
#include "game/screens/BackKey.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/screens/GamePanel.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StartPanel.h"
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

}  // namespace

void BackKey::Press() {
    // The instance can be dereferenced because SettingsOpen has just found it. The game:: prefix
    // is needed, since plain Press here would name this member, which takes no button.
    if (SettingsOpen() && game::Press(SettingPanel::instance.Get()->closerBtn.Get())) return;
    if (ShopOpen() && game::Press(ShopPanel::instance.Get()->backBtn.Get())) return;
    if (!StartScreenShown() && game::Press(PauseButton())) return;
    PemraUtility::SendMessageWithoutArgument(host::kOnBackPressed);
}

}  // namespace game
