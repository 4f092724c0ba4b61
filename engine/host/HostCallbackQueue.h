#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Log;

// A call from the host: invoke `method` with `text` on the scene object named `objectName`.
struct HostCallback {
    std::string objectName;
    std::string method;
    std::string text;
};

// Inbound host callbacks. The host may post from any thread (JNI calls arrive on Java's threads);
// the scene drains the queue on the main thread, once per frame, before the frame's updates.
//
// The queue is bounded, in callbacks and in bytes (the three texts together), so a host that posts
// faster than frames drain, or posts huge texts, cannot take the game's memory: a callback that
// does not fit is dropped. The drain after the first drop writes one error line to the log (when
// one is set); no other line follows until a drain finds nothing dropped again.
class HostCallbackQueue {
public:
    struct Limits {
        size_t count = 4096;
        size_t bytes = size_t{4} << 20;
    };

    HostCallbackQueue() : HostCallbackQueue(Limits{}) {}
    explicit HostCallbackQueue(Limits limits) : limits_(limits) {}

    // Where the line about dropped callbacks goes; written by TakeAll, on the draining thread.
    void SetLog(Log* log) { log_ = log; }

    // False when the callback was dropped because the queue is full.
    bool Post(HostCallback callback);
    // Everything posted so far, in posting order; the queue is empty afterwards.
    std::vector<HostCallback> TakeAll();

private:
    static size_t BytesOf(const HostCallback& callback) {
        return callback.objectName.size() + callback.method.size() + callback.text.size();
    }

    const Limits limits_;
    Log* log_ = nullptr;
    std::mutex mutex_;
    std::deque<HostCallback> pending_;
    size_t pendingBytes_ = 0;
    size_t dropped_ = 0;      // since the last drain
    bool reported_ = false;   // the current run of drops has had its line
};

}  // namespace engine
