/*
 * Gathers calls from host threads under one mutex and hands them over in a batch, with any error
 * line written only after the lock is released.
 */
#include "engine/host/HostCallbackQueue.h"

#include <iterator>

#include "engine/core/Log.h"

namespace engine {

bool HostCallbackQueue::Post(HostCallback callback) {
    const size_t bytes = BytesOf(callback);
    const std::lock_guard lock(mutex_);
    // pendingBytes_ never exceeds limits_.bytes, so this subtraction cannot wrap, whereas adding a
    // huge size to the total could.
    if (pending_.size() >= limits_.count || bytes > limits_.bytes - pendingBytes_) {
        ++dropped_;
        return false;
    }
    pendingBytes_ += bytes;
    pending_.push_back(std::move(callback));
    return true;
}

std::vector<HostCallback> HostCallbackQueue::TakeAll() {
    std::deque<HostCallback> taken;
    size_t dropped = 0;
    {
        // Only the swap is under the lock, so a host thread posting never waits for the copy out.
        const std::lock_guard lock(mutex_);
        taken.swap(pending_);
        pendingBytes_ = 0;
        dropped = dropped_;
        dropped_ = 0;
    }
    // reported_ is read and written outside the lock, so only one thread at a time may drain.
    if (dropped == 0) {
        reported_ = false;
    } else if (!reported_) {
        reported_ = true;
        if (log_)
            log_->Error("Host callbacks dropped: the queue holds at most " + std::to_string(limits_.count) +
                        " callbacks and " + std::to_string(limits_.bytes) + " bytes; " + std::to_string(dropped) +
                        " dropped since the last frame, more may follow without another line");
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

}  // namespace engine
