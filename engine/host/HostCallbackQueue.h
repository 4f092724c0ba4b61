#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A call from the host: invoke `method` with `text` on the scene object named `objectName`.
struct HostCallback {
    std::string objectName;
    std::string method;
    std::string text;
};

// Inbound host callbacks. The host may post from any thread (JNI calls arrive on Java's threads);
// the scene drains the queue on the main thread, once per frame, before the frame's updates.
class HostCallbackQueue {
public:
    void Post(HostCallback callback);
    // Everything posted so far, in posting order; the queue is empty afterwards.
    std::vector<HostCallback> TakeAll();

private:
    std::mutex mutex_;
    std::deque<HostCallback> pending_;
};

}  // namespace engine
