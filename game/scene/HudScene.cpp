#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GuideHand.h"
#include "game/core/HintBtn.h"
#include "game/core/UndoButton.h"
#include "game/scene/CountBadges.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/GamePanel.h"

namespace game {

void BuildBadges(SceneParts& parts) {
    ui::Group(*parts.canvas, "CountBadges", {0, 0}, {1080, 1920}).AddComponent<CountBadges>();
}

namespace {
void BuildUndo(engine::GameObject& hud) {
    engine::Button& button = ui::MakeButton(hud, "UndoBtn", {400, -800}, {200, 150}, ui::colors::kBlue, "", "Undo", 56);
    auto& undo = button.gameObject().AddComponent<UndoButton>();
    undo.undoBtn = button;
    engine::Image& badge = ui::MakeImage(button.gameObject(), "UndoCount", {88, 60}, {72, 72}, "", ui::colors::kGold, 36);
    badge.raycastTarget = false;
    undo.undoText = ui::MakeLabel(badge.gameObject(), "undoText", {0, 0}, {72, 72}, "3", 46, ui::colors::kInk);
    engine::Image& video = ui::MakeImage(badge.gameObject(), "videoIcon", {0, 0}, {52, 52}, "Icon/video");
    video.raycastTarget = false;
    undo.videoIcon = video.gameObject();
}

void BuildHint(engine::GameObject& hud) {
    engine::Button& button = ui::MakeButton(hud, "HintBtn", {-245, -800}, {160, 150}, ui::colors::kBlue, "", "Hint", 50);
    auto& hint = button.gameObject().AddComponent<HintBtn>();
    // Like the undo's badge: the free hint left, or a video icon once it is used.
    engine::Image& badge = ui::MakeImage(button.gameObject(), "HintCount", {54, 56}, {64, 64}, "", ui::colors::kGold, 32);
    badge.raycastTarget = false;
    hint.freeText = ui::MakeLabel(badge.gameObject(), "hintText", {0, 0}, {64, 64}, "1", 42, ui::colors::kInk).gameObject();
    engine::Image& video = ui::MakeImage(badge.gameObject(), "hintVideo", {0, 0}, {46, 46}, "Icon/video");
    video.raycastTarget = false;
    video.gameObject().SetActive(false);
    hint.videoIcon = video.gameObject();
    engine::Image& hand = ui::MakeImage(ui::Group(hud, "HintHand", {0, 0}, {1080, 1920}), "hintHand", {0, -225},
                                        {170, 170}, "UI/hand");
    hand.raycastTarget = false;  // the hand must not take the taps meant for the pillar under it
    hand.gameObject().AddComponent<GuideHand>();
    hint.handImg = hand.gameObject();
    if (engine::GameObject* retry = hud.Find("RetryBtn")) hint.retryBtn = *retry;
}
}  // namespace

// The HUD over the board: level on top, gold in a pill below it, retry and pause in the top
// corners, the shop at the bottom left, the skip offer at the bottom centre and the undo at the
// bottom right, with its free undos in a badge (a video icon once they are used); the hint between
// the shop and the skip offer, with its pointing hand over everything else of the HUD.
void BuildHud(SceneParts& parts) {
    engine::GameObject& hud = ui::Group(*parts.canvas, "GamePanel", {0, 0}, {1080, 1920});
    auto& panel = hud.AddComponent<GamePanel>();
    panel.levelText = ui::MakeLabel(hud, "levelText", {0, 820}, {560, 120}, "Level  1", 80);

    engine::Image& pill = ui::MakeImage(hud, "GoldPill", {330, 690}, {300, 96}, "", ui::colors::kShade, 48);
    pill.raycastTarget = false;
    ui::MakeImage(pill.gameObject(), "goldIcon", {-100, 0}, {78, 78}, "Icon/coin").raycastTarget = false;
    engine::Text& gold = ui::MakeLabel(pill.gameObject(), "gold", {30, 0}, {190, 90}, "0", 58);
    gold.align = engine::TextAlign::Left;
    panel.gold = gold;

    ui::MakeButton(hud, "RetryBtn", {-430, 820}, {140, 140}, ui::colors::kBlue, "Icon/retry");
    ui::MakeButton(hud, "StopBtn", {430, 820}, {140, 140}, ui::colors::kBlue, "Icon/pause");
    ui::MakeButton(hud, "ShopBtn", {-420, -800}, {170, 170}, ui::colors::kAccent, "Icon/shop");
    panel.gotoBtn = ui::MakeButton(hud, "gotoBtn", {60, -800}, {420, 150}, ui::colors::kPrimary, "Icon/video", "Skip", 64);
    panel.gotoBtn->gameObject().SetActive(false);
    BuildUndo(hud);
    BuildHint(hud);
    parts.hud = &panel;
    parts.manager->gamePanel = panel;
}

}  // namespace game
