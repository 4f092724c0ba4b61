#include "engine/host/HostCallbackQueue.h"

#include <iterator>

namespace engine {

void HostCallbackQueue::Post(HostCallback callback) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
}

std::vector<HostCallback> HostCallbackQueue::TakeAll() {
    std::deque<HostCallback> taken;
    {
        // Only the swap is under the lock, so a host thread posting never waits for the copy out.
        const std::lock_guard lock(mutex_);
        taken.swap(pending_);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

}  // namespace engine
