#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"
#include "game/screens/AdPanel.h"
#include "game/screens/TextValueChange.h"
#include "game/screens/VictoryPanel.h"

namespace game {

namespace {

constexpr glm::vec2 kCardSize{920, 1280};
constexpr glm::vec4 kStreak{1, 1, 1, 0.35f};

// A dark label for the white card.
engine::Text& CardLabel(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                        const std::string& text, float fontSize) {
    engine::Text& label = ui::MakeLabel(parent, name, pos, size, text, fontSize, ui::colors::kInk);
    label.outline = 0;
    return label;
}

engine::Image& Decoration(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                          const std::string& sprite) {
    engine::Image& image = ui::MakeImage(parent, name, pos, size, sprite);
    image.raycastTarget = false;
    return image;
}

// Prize icon, bar and percentage: "55" and a fixed "%" so the label itself holds just the number.
// The "%" hangs under the number, so hiding the number (the offer declined) hides both.
void BuildProgress(engine::GameObject& content, VictoryPanel& victory) {
    engine::GameObject& schedule = ui::Group(content, "schedule", {0, 190}, {800, 200});
    victory.schedule = schedule;
    victory.iconImg = Decoration(schedule, "iconImg", {-300, 0}, {170, 170}, "");
    ui::MakeImage(schedule, "ScheduleBack", {80, 0}, {560, 72}, "", ui::colors::kGrey, 36).raycastTarget = false;
    engine::Image& bar = ui::MakeImage(schedule, "ScheduleImg", {80, 0}, {560, 72}, "", ui::colors::kGold, 36);
    bar.raycastTarget = false;
    bar.filled = true;
    bar.SetFillAmount(0);
    victory.ScheduleImg = bar;
    engine::Text& percent = ui::MakeLabel(schedule, "ScheduleText", {50, 0}, {120, 72}, "0", 50);
    percent.align = engine::TextAlign::Right;
    victory.ScheduleText = percent;
    ui::MakeLabel(percent.gameObject(), "Percent", {90, 0}, {60, 72}, "%", 50).align = engine::TextAlign::Left;
}

// The multiplier offer: a pulsing orange button with a light streak sweeping over it.
void BuildAdPanel(engine::GameObject& content, VictoryPanel& victory) {
    engine::GameObject& panel = ui::Group(content, "adPanel", {0, -80}, {720, 180});
    ui::WithClickSound(panel.AddComponent<engine::Button>());
    auto& ad = panel.AddComponent<AdPanel>();
    ad.victoryPanel = victory;
    ad.bgImg = ui::MakeImage(panel, "bgImg", {0, 0}, {720, 180}, "", ui::colors::kAccent, 60).gameObject();
    // A slanted glint, short enough to stay inside the button at its slant.
    engine::Image& light = ui::MakeImage(panel, "lightImg", {AdPanel::kStreakFromX, 0}, {56, 150}, "", kStreak, 28);
    light.raycastTarget = false;
    light.gameObject().SetLocalEulerAngles(glm::vec3(0, 0, -20));
    ad.lightImg = light.gameObject();
    // Video mark, "Get X5", coin and amount side by side, with room for a three-digit amount.
    Decoration(panel, "VideoIcon", {-308, 0}, {84, 84}, "Icon/video");
    victory.getText = ui::MakeLabel(panel, "getText", {-118, 0}, {260, 130}, "Get X", 68).gameObject();
    Decoration(panel, "AdCoin", {82, 0}, {66, 66}, "Icon/coin");
    engine::Text& amount = ui::MakeLabel(panel, "adText", {240, 0}, {220, 130}, "0", 68);
    amount.align = engine::TextAlign::Left;
    victory.adText = amount;
    victory.adPanel = panel;
    panel.SetActive(false);
}

// The award, the progress bar and the two offers.
void BuildDefaultContent(engine::GameObject& screen, VictoryPanel& victory) {
    engine::GameObject& content = ui::Group(screen, "defultObj", {0, 0}, kCardSize);
    victory.defultObj = content;
    victory.goldIcon = Decoration(content, "goldIcon", {-150, 400}, {120, 120}, "Icon/coin").gameObject();
    engine::Text& gold = ui::MakeLabel(content, "goldText", {40, 400}, {300, 130}, "+0", 104, ui::colors::kGold);
    gold.align = engine::TextAlign::Left;
    victory.goldText = gold;
    BuildProgress(content, victory);
    // Where the progress display stood, once no level prize is left to fill it for.
    engine::Text& prizeDone = CardLabel(content, "prizeDoneText", {0, 190}, {820, 100}, "", 56);
    prizeDone.gameObject().SetActive(false);
    victory.prizeDoneText = prizeDone;
    BuildAdPanel(content, victory);
    // Where the multiplier offer stands, on levels without one.
    engine::Text& total = CardLabel(content, "totalText", {0, -80}, {820, 120}, "", 60);
    total.gameObject().SetActive(false);
    victory.totalText = total;

    engine::Button& video = ui::MakeButton(content, "playVideoBtn", {0, -80}, {640, 170}, ui::colors::kPrimary,
                                           "Icon/video", "Unlock", 64);
    video.gameObject().SetActive(false);
    victory.playVideoBtn = video;
    engine::Button& lost = ui::MakeButton(content, "lostBtn", {0, -290}, {420, 110}, ui::colors::kGrey, "", "No, thanks", 48);
    lost.gameObject().SetActive(false);
    victory.lostBtn = lost;
    engine::Text& declined = CardLabel(content, "lostText", {0, -80}, {760, 120}, "Maybe next time!", 60);
    declined.gameObject().SetActive(false);
    victory.lostText = declined.gameObject();
}

void BuildUnlockContent(engine::GameObject& screen, VictoryPanel& victory) {
    engine::GameObject& unlocked = ui::Group(screen, "unLockObj", {0, 0}, kCardSize);
    CardLabel(unlocked, "UnlockTitle", {0, 400}, {800, 120}, "New skin unlocked!", 72);
    victory.unLockObjIcon = Decoration(unlocked, "unLockObjIcon", {0, 60}, {440, 440}, "");
    unlocked.SetActive(false);
    victory.unLockObj = unlocked;
}

// The continue button catches clicks only through its image, so it cannot be pressed before the
// image has grown in.
void BuildContinue(engine::GameObject& screen, VictoryPanel& victory) {
    engine::GameObject& button = ui::Group(screen, "continueBtn", {0, -470}, {560, 170});
    victory.continueBtn = button.AddComponent<engine::Button>();
    ui::WithClickSound(*victory.continueBtn);
    // No video mark: continuing never shows an ad.
    engine::GameObject& image = ui::MakeImage(button, "continueImg", {0, 0}, {560, 170}, "", ui::colors::kPrimary, 56).gameObject();
    ui::MakeLabel(image, "Text", {0, 0}, {480, 150}, "Continue", 68);
    victory.continueImg = image;
}

}  // namespace

void BuildVictoryScreen(SceneParts& parts) {
    engine::GameObject& screen = ui::Group(*parts.canvas, "victoryPanel", {0, 0}, {1080, 1920});
    auto& victory = screen.AddComponent<VictoryPanel>();
    ui::MakeImage(screen, "Shade", {0, 0}, {1080, 1920}, "", ui::colors::kShade);
    ui::MakeImage(screen, "Card", {0, 0}, kCardSize, "", ui::colors::kPanel, 64).raycastTarget = false;
    engine::GameObject& ribbon = ui::MakeImage(screen, "Ribbon", {0, 620}, {780, 170}, "", ui::colors::kAccent, 60).gameObject();
    victory.titleText = ui::MakeLabel(ribbon, "titleText", {0, 0}, {740, 150}, VictoryPanel::kLevelCompleteTitle, 84);
    BuildDefaultContent(screen, victory);
    BuildUnlockContent(screen, victory);
    BuildContinue(screen, victory);
    screen.SetActive(false);
    parts.manager->victoryPanel = screen;

    // The percentage counter lives for the whole scene, so that its first frame has passed before
    // the screen first opens and reads the percentage back.
    engine::GameObject& counterObject = parts.scene->CreateObject("TextValueChange", parts.canvas);
    counterObject.AddComponent<TextValueChange>().text = victory.ScheduleText;
}

}  // namespace game
