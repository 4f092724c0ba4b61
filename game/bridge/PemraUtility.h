#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/EventTrigger.h"

namespace engine {
class Component;
class HostChannel;
}  // namespace engine

namespace game {

// The game's side of the host bridge: messages to the host class and vibration requests.
class PemraUtility {
public:
    // True while a host is present; set when the game manager is created. While false, no
    // "initInterstitial", "showVideo" or "Vibrate" is sent and rewarded videos pay out at once.
    static bool isAd;
    // False where no rewarded video can be shown at all (a playable ad): every button that would
    // play one stays hidden and nothing is offered for a video. Set before the session starts; the
    // session's end sets it back to true.
    static bool videosOffered;

    // The channel messages go through; set by the session for the scene's lifetime (null: messages
    // are dropped).
    static void SetChannel(engine::HostChannel* channel) { channel_ = channel; }

    // Sends `methoName` with the one text argument `objectName`; does not wait for an answer.
    static void SendMessageToAnroid(const std::string& methoName, const std::string& objectName);
    // Same, returning the host's text answer (empty when there is none).
    static std::string GetMessageToAnroid(const std::string& methoName, const std::string& objectName);
    // Sends `methoName` with no argument at all.
    static void SendMessageWithoutArgument(const std::string& methoName);
    // One short vibration, if a host is present and the player allows vibration.
    static void SendShakeEvent();

    // Tells analytics `event` ("GAReport") and writes it to the log.
    static void Report(engine::Component& from, const char* event);
    // Asks the host for `from`'s rewarded video, reported first as `event`; the host answers on
    // `from`'s VideoCallback. Without a host there is no video to wait for: `watched` runs at once.
    static void ShowRewardedVideo(engine::Component& from, const char* event, const std::function<void()>& watched);

    // Adds `callback` as a listener of `eventType` on the pointer-event trigger of `obj`'s object:
    // to the first entry of that kind, or to a new entry (and a new trigger) when there is none.
    static void AddEventTriggerEvent(engine::Component& obj, engine::PointerEventKind eventType,
                                     std::function<void(const engine::PointerEventData&)> callback);

private:
    static engine::HostChannel* channel_;
};

}  // namespace game
