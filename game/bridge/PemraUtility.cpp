/*
 * Passes the game's messages to the host through one shared channel and hooks pointer callbacks
 * onto scene objects. The channel and the two flags are static, so all callers see the same state.
 * With no channel, sends do nothing and queries return an empty string.
 */
#include "game/bridge/PemraUtility.h"

#include "engine/host/HostChannel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/screens/SettingPanel.h"

namespace game {

bool PemraUtility::isAd = false;
bool PemraUtility::videosOffered = true;
engine::HostChannel* PemraUtility::channel_ = nullptr;

void PemraUtility::SendMessageToAnroid(const std::string& methoName, const std::string& objectName) {
    if (channel_) channel_->Send(methoName, objectName);
}

std::string PemraUtility::GetMessageToAnroid(const std::string& methoName, const std::string& objectName) {
    return channel_ ? channel_->Query(methoName, objectName) : std::string();
}

void PemraUtility::SendMessageWithoutArgument(const std::string& methoName) {
    // Passes no value at all, which differs from sending an empty text.
    if (channel_) channel_->Send(methoName, std::nullopt);
}

void PemraUtility::SendShakeEvent() {
    SettingPanel* settings = SettingPanel::instance.Get();
    // The panel can be null, in which case no vibration is requested.
    if (isAd && settings && settings->isShake) SendMessageToAnroid(host::kVibrate, host::kVibrateLength);
}

void PemraUtility::Report(engine::Component& from, const char* event) {
    SendMessageToAnroid(host::kGAReport, event);
    from.scene().log().Info(event);
}

// With a host, `watched` is neither called nor kept: the caller must pay from its own
// VideoCallback. Without one it runs before this returns, and nothing is reported.
void PemraUtility::ShowRewardedVideo(engine::Component& from, const char* event, const std::function<void()>& watched) {
    if (!isAd) {
        watched();
        return;
    }
    Report(from, event);
    SendMessageToAnroid(host::kShowVideo, from.gameObject().name());
}

void PemraUtility::AddEventTriggerEvent(engine::Component& obj, engine::PointerEventKind eventType,
                                        std::function<void(const engine::PointerEventData&)> callback) {
    engine::GameObject& object = obj.gameObject();
    auto* trigger = object.GetComponent<engine::EventTrigger>();
    if (trigger) {
        for (auto& entry : trigger->triggers)
            if (entry.eventID == eventType) {
                entry.callback.push_back(std::move(callback));
                return;
            }
    } else {
        trigger = &object.AddComponent<engine::EventTrigger>();
    }
    // Reached with a new trigger, or with one that has no entry of this kind.
    engine::EventTrigger::Entry entry{eventType, {}};
    entry.callback.push_back(std::move(callback));
    trigger->triggers.push_back(std::move(entry));
}

}  // namespace game
