#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class ToogleChange;

// The settings panel: the sound and vibration switches, restored from the host at start-up and
// reported back to it after every change.
class SettingPanel : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.2f;

    // --- fields, in declared order ---
    engine::Ref<engine::AudioSource> audioSource;  // the game's sound; disabled while sound is off
    engine::Ref<ToogleChange> audioToggle;         // child "AudioToggle"
    engine::Ref<ToogleChange> shakeToggle;         // child "ShakeToggle"
    engine::Ref<engine::Button> closerBtn;
    bool isShake = true;  // the player allows vibration
    static engine::Ref<SettingPanel> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void WireSoundSwitch(ToogleChange& toggle);
    void WireShakeSwitch(ToogleChange& toggle);
    // Puts a switch where the host's answer says: exactly "true" means it was last turned off.
    static void Restore(ToogleChange& toggle, const std::string& answer);
};

}  // namespace game
