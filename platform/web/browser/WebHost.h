#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HostCallbackQueue;
}  // namespace engine

namespace platform {
class HostClassRegistry;
}

namespace platform::web {

// The game's host class in the browser: every message goes to the page's JavaScript host object,
// window.RingpourHost (web/shell/host.js is the stand-in a publisher replaces), as
// RingpourHost.call(message, argument) with the argument null when there is none; what it returns
// is the reply of a query. The host answers later through RingpourHost's engine.callback(object,
// method, text), which queues the callback for the next frame. Without a host object on the page
// (the playable) messages go nowhere and queries read the empty text.
class WebHost {
public:
    explicit WebHost(engine::HostCallbackQueue& callbacks);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void Register(platform::HostClassRegistry& registry);
    // Hands the page's host the engine's callback entry; false when the page has no host.
    bool Attach();

    // The callback from JavaScript, onto the queue of the running host.
    static void Deliver(const std::string& object, const std::string& method, const std::string& text);

private:
    std::optional<std::string> Call(const std::string& method, const std::vector<std::string>& args);

    engine::HostCallbackQueue& callbacks_;
};

}  // namespace platform::web
