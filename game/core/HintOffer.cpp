/*
 * Decides whether a hint is free or needs a video, and maps each host status to an outcome;
 * pending_ ties an answer to its request.
 */
#include "game/core/HintOffer.h"

#include "game/bridge/HostMessages.h"

namespace game {

HintOffer::Ask HintOffer::Request() {
    if (freeLeft_) {
        freeLeft_ = false;
        return Ask::Free;
    }
    pending_ = true;  // asking again while waiting still waits for one answer
    return Ask::Video;
}

HintOffer::Answer HintOffer::VideoAnswer(const std::string& status) {
    const bool wasPending = pending_;
    pending_ = false;
    if (status == host::kVideoSuccess) {
        if (!wasPending) return Answer::Unasked;
        retries_ = 0;
        return Answer::Pay;
    }
    if (status == host::kVideoLoading) return Answer::NotReady;
    if (status == host::kVideoFailed) return Answer::Failed;
    // Only a paid video resets the count, so the third unexpected status since then gives up.
    return ++retries_ <= kRetryLimit ? Answer::Retry : Answer::GiveUp;
}

}  // namespace game
