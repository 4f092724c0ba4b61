/*
 * Connects the two settings switches to the game and to the host. Start finds the switches, adds
 * their on and off actions, asks the host for both stored answers and then replays each answer as
 * an ordinary switch change. A restored switch therefore slides like a clicked one, and its
 * actions run after the slide, applying the state and sending it to the host again.
 */
#include "game/screens/SettingPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/screens/ToogleChange.h"

namespace game {

namespace {
std::string SwitchValue(const char* key, bool on) { return std::string(key) + (on ? ",true" : ",false"); }

// Null when the child or its ToogleChange is absent; Start then skips the wiring and restoring of
// that switch.
ToogleChange* SwitchChild(engine::GameObject& panel, const char* name) {
    engine::GameObject* child = panel.Find(name);
    return child ? child->GetComponent<ToogleChange>() : nullptr;
}
}  // namespace

engine::Ref<SettingPanel> SettingPanel::instance;

void SettingPanel::Awake() { instance = this; }

void SettingPanel::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SettingPanel::Start() {
    audioToggle = SwitchChild(gameObject(), "AudioToggle");
    shakeToggle = SwitchChild(gameObject(), "ShakeToggle");
    if (ToogleChange* sound = audioToggle.Get()) WireSoundSwitch(*sound);
    if (ToogleChange* shake = shakeToggle.Get()) WireShakeSwitch(*shake);
    if (engine::Button* close = closerBtn.Get())
        close->AddListener([self = engine::Ref<SettingPanel>(this)] {
            // Closing shrinks the panel to zero scale and leaves its object active;
            // StartPanel::OnSettings brings its panel back by scaling to 1.
            if (SettingPanel* p = self.Get()) p->scene().tweens().Scale(p->gameObject(), glm::vec3(0), kCloseSeconds);
        });

    // Both asked before either switch moves.
    const std::string sound = PemraUtility::GetMessageToAnroid(host::kGetSP, SwitchValue(host::kSwitchAudio, false));
    const std::string shake = PemraUtility::GetMessageToAnroid(host::kGetSP, SwitchValue(host::kSwitchShake, false));
    if (ToogleChange* t = audioToggle.Get()) Restore(*t, sound);
    if (ToogleChange* t = shakeToggle.Get()) Restore(*t, shake);
}

void SettingPanel::Restore(ToogleChange& toggle, const std::string& answer) {
    // ChangeState turns on when isClick is true, so "true" slides the switch off, and any other
    // answer, an empty one included, slides it on.
    toggle.isClick = answer != "true";
    toggle.ChangeState();
}

void SettingPanel::WireSoundSwitch(ToogleChange& toggle) {
    const auto self = engine::Ref<SettingPanel>(this);
    toggle.openAction.push_back([self] {
        SettingPanel* p = self.Get();
        if (!p) return;
        if (engine::AudioSource* source = p->audioSource.Get()) source->enabled = true;
        PemraUtility::SendMessageToAnroid(host::kSetSP, SwitchValue(host::kSwitchAudio, true));
        p->scene().log().Info("IsAudio1");
    });
    toggle.closerAction.push_back([self] {
        SettingPanel* p = self.Get();
        if (!p) return;
        if (engine::AudioSource* source = p->audioSource.Get()) source->enabled = false;
        PemraUtility::SendMessageToAnroid(host::kSetSP, SwitchValue(host::kSwitchAudio, false));
        p->scene().log().Info("IsAudio2");
    });
}

void SettingPanel::WireShakeSwitch(ToogleChange& toggle) {
    const auto self = engine::Ref<SettingPanel>(this);
    toggle.openAction.push_back([self] {
        if (SettingPanel* p = self.Get()) p->isShake = true;
        // Sent even if the panel is gone, whereas the sound actions return early in that case.
        PemraUtility::SendMessageToAnroid(host::kSetSP, SwitchValue(host::kSwitchShake, true));
    });
    toggle.closerAction.push_back([self] {
        if (SettingPanel* p = self.Get()) p->isShake = false;
        PemraUtility::SendMessageToAnroid(host::kSetSP, SwitchValue(host::kSwitchShake, false));
    });
}

}  // namespace game
