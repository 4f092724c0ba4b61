#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/ScaleFade.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SwitchCaption.h"
#include "game/scene/UiFactory.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/StartPanel.h"
#include "game/screens/ToogleChange.h"

namespace game {

namespace {

constexpr const char* kSwitchOnSprite = "UI/SwitchOn";
constexpr const char* kSwitchOffSprite = "UI/SwitchOff";
constexpr const char* kKnobSprite = "UI/Knob";

// A row's icon in each state of its switch.
struct RowIcon {
    std::string on, off;
};

// A switch: its own button over a track ("Background") with a sliding knob ("Checkmark"). Its
// caption also shows the state on the row's icon.
void BuildSwitch(engine::GameObject& panel, const std::string& name, glm::vec2 at, engine::Resources& resources,
                 engine::Image& icon, const RowIcon& pictures) {
    engine::GameObject& toggle = ui::Group(panel, name, at, {230, 110});
    toggle.AddComponent<engine::Button>();
    auto& change = toggle.AddComponent<ToogleChange>();
    change.sprites = {resources.LoadSprite(kSwitchOnSprite), resources.LoadSprite(kSwitchOffSprite)};
    engine::Image& track = ui::MakeImage(toggle, "Background", {0, 0}, {230, 110}, kSwitchOnSprite);
    engine::Text& state = ui::MakeLabel(toggle, "State", {0, 0}, {110, 80}, "ON", 40);
    state.outline = 0;
    auto& caption = state.gameObject().AddComponent<SwitchCaption>();
    caption.track = track;
    caption.onSprite = kSwitchOnSprite;
    caption.onX = ToogleChange::kOffX + 6;  // beside the knob, on the side it leaves free
    caption.offX = ToogleChange::kOnX + 10;
    caption.icon = icon;
    caption.iconOn = pictures.on;
    caption.iconOff = pictures.off;
    engine::Image& knob = ui::MakeImage(toggle, "Checkmark", {ToogleChange::kOnX, 0}, {96, 96}, kKnobSprite);
    knob.raycastTarget = false;
}

// One row of the card: icon and label on the card, the switch beside them as a direct child of the
// panel, where the panel finds it by name.
void BuildRow(engine::GameObject& panel, engine::GameObject& card, const std::string& label, const RowIcon& icon,
              float y, const std::string& switchName, engine::Resources& resources) {
    engine::GameObject& row = ui::Group(card, switchName + "Row", {0, y}, {760, 150});
    engine::Image& picture = ui::MakeImage(row, "Icon", {-300, 0}, {110, 110}, icon.on, ui::colors::kBlue);
    picture.raycastTarget = false;
    engine::Text& text = ui::MakeLabel(row, "Label", {-60, 0}, {320, 100}, label, 60, ui::colors::kInk);
    text.align = engine::TextAlign::Left;
    text.outline = 0;
    const glm::vec3 cardAt = card.localPosition;
    BuildSwitch(panel, switchName, {cardAt.x + 250, cardAt.y + y}, resources, picture, icon);
}

}  // namespace

// The settings panel: a card with the sound and vibration switches and a close button. It rests at
// scale 0 until the start screen's settings button grows it.
void BuildSettings(SceneParts& parts) {
    engine::Resources& resources = *parts.resources;
    resources.AddSprite(kSwitchOnSprite);
    resources.AddSprite(kSwitchOffSprite);

    engine::Image& shade = ui::MakeImage(*parts.canvas, "settingShade", {0, 0}, {1080, 1920}, "", ui::colors::kShade);
    engine::GameObject& settings = ui::Group(*parts.canvas, "settingPanel", {0, 0}, {1080, 1920});
    settings.localScale = glm::vec3(0);
    auto& panel = settings.AddComponent<SettingPanel>();
    auto& fade = shade.gameObject().AddComponent<ScaleFade>();
    fade.panel = settings;
    fade.color = ui::colors::kShade;
    engine::Image& card = ui::MakeImage(settings, "Card", {0, 60}, {860, 640}, "", ui::colors::kPanel, 60);
    engine::Text& title = ui::MakeLabel(card.gameObject(), "Title", {0, 210}, {600, 120}, "Settings", 84, ui::colors::kInk);
    title.outline = 0;
    BuildRow(settings, card.gameObject(), "Sound", {"Icon/sound", "Icon/soundOff"}, 30, "AudioToggle", resources);
    BuildRow(settings, card.gameObject(), "Vibration", {"Icon/vibrate", "Icon/vibrate"}, -170, "ShakeToggle", resources);
    panel.closerBtn = ui::MakeButton(card.gameObject(), "closerBtn", {360, 250}, {120, 120}, ui::colors::kAccent, "Icon/close");
    if (GameManager* gm = parts.manager) panel.audioSource = gm->gameObject().GetComponent<engine::AudioSource>();
    if (parts.startPanel) parts.startPanel->settingPanel = settings;
}

}  // namespace game
