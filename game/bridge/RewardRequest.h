#pragma once
#include <string>

namespace engine {
class Component;
}

namespace game {

// The one rewarded video a button has asked for and not yet been paid for. The button asks when it
// sends "showVideo" (or pays at once without a host), and a "suss" pays only when it takes a pending
// request: a host that answers twice, answers a video nobody asked for, or answers after the offer
// was withdrawn pays nothing, and the refused answer is written to the log. Statuses other than
// "suss" leave the request pending, so a failed video can still be paid by the one that follows.
class RewardRequest {
public:
    void Ask() { pending_ = true; }
    // The offer went away (the screen closed, the level changed): a late answer pays nothing.
    void Withdraw() { pending_ = false; }
    bool pending() const { return pending_; }

    // True exactly once per Ask. Otherwise writes one error line naming `receiver` and returns false.
    bool Take(engine::Component& receiver);

private:
    bool pending_ = false;
};

}  // namespace game
