#pragma once
#include <string>

namespace game {

// What a hint costs: one free hint per level, then one rewarded video per hint. A video pays once:
// the offer remembers the one request it is waiting for, and an answer that finds none pending
// (never asked, or already paid or failed) pays nothing.
class HintOffer {
public:
    static constexpr int kRetryLimit = 2;  // re-preparations of the video after unexpected statuses

    enum class Ask {
        Free,   // show the hint now; the level's free hint is used
        Video,  // a video is asked for: show the hint once it has paid
    };
    enum class Answer {
        Pay,       // the pending video was watched: show one hint
        Unasked,   // "suss" with no request pending: nothing is paid
        NotReady,  // "loading"
        Failed,    // "false"
        Retry,     // an unexpected status: prepare the video again
        GiveUp,    // an unexpected status past the retry limit
    };

    // A new level: its free hint is there again.
    void NewLevel() { freeLeft_ = true; }
    bool HasFree() const { return freeLeft_; }
    bool Pending() const { return pending_; }
    int retries() const { return retries_; }

    // The player asks for a hint that the board can give.
    Ask Request();
    // The host's answer to the video.
    Answer VideoAnswer(const std::string& status);

private:
    bool freeLeft_ = true;
    bool pending_ = false;
    int retries_ = 0;
};

}  // namespace game
