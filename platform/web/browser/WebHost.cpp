/*
 * Carries messages between the game and a JavaScript host object on the page. Outgoing, the static
 * methods set up in Register run Call, which passes the method name and first argument to the page
 * and copies the reply. Incoming, Attach gives the page a callback object whose calls enter
 * through ringpour_host_callback and reach Deliver, which posts them to the queue of the instance
 * in `running`.
 */
#include "platform/web/browser/WebHost.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/host/HostCallbackQueue.h"
#include "platform/bridge/HostClassRegistry.h"
#include "game/bridge/HostMessages.h"

namespace {

// The exported callback is a plain C function with no instance argument, so it finds its host
// here; the last one constructed takes the place.
platform::web::WebHost* running = nullptr;

// The reply as a malloc'd text, or null when the host returned nothing (or is not there).
EM_JS(char*, ringpour_host_call, (const char* method, const char* arg, int hasArg), {
    const host = globalThis.RingpourHost;
    if (!host || typeof host.call !== "function") return 0;
    let reply;
    try {
        reply = host.call(UTF8ToString(method), hasArg ? UTF8ToString(arg) : null);
    } catch (e) {
        console.error("[host] " + UTF8ToString(method) + " failed: " + e);
        return 0;
    }
    if (reply === undefined || reply === null) return 0;
    const text = String(reply);
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

EM_JS(int, ringpour_host_attach, (), {
    const host = globalThis.RingpourHost;
    if (!host || typeof host.attach !== "function") return 0;
    host.attach({
        callback : function(object, method, text) {
            Module.ccall("ringpour_host_callback", null, [ "string", "string", "string" ],
                         [ String(object), String(method), text === undefined || text === null ? "" : String(text) ]);
        }
    });
    return 1;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ringpour_host_callback(const char* object, const char* method, const char* text) {
    platform::web::WebHost::Deliver(object, method, text);
}

namespace platform::web {

WebHost::WebHost(engine::HostCallbackQueue& callbacks) : callbacks_(callbacks) {
    running = this;
}

WebHost::~WebHost() {
    // If a newer host has taken over, destroying an older one must not cut it off.
    if (running == this) running = nullptr;
}

void WebHost::Register(platform::HostClassRegistry& registry) {
    using namespace game::host;
    platform::HostClassRegistry::ClassDef host;
    for (const char* message : {kOpenGame, kLevelStart, kLevelComplete, kInitInterstitial, kShowInterstitial, kInitVideo,
                                kShowVideo, kGAReport, kShowRating, kVibrate, kGetSP, kSetSP, kOnBackPressed}) {
        const std::string name = message;
        // `name` is captured by value because the closure outlives the loop; `this` is captured
        // bare, so the host must outlive the registry's use of it.
        host.staticMethods[name] = [this, name](const std::vector<std::string>& args) { return Call(name, args); };
    }
    registry.RegisterClass(kHostClass, std::move(host));
}

bool WebHost::Attach() { return ringpour_host_attach() != 0; }

std::optional<std::string> WebHost::Call(const std::string& method, const std::vector<std::string>& args) {
    // Arguments after the first are dropped. With none, hasArg is 0 and the page gets null, not
    // the empty text.
    char* text = ringpour_host_call(method.c_str(), args.empty() ? "" : args.front().c_str(), args.empty() ? 0 : 1);
    std::optional<std::string> reply;
    if (text) {
        reply = std::string(text);
        std::free(text);
    }
    // Only queries have replies; the game reads an absent one as the empty text.
    const bool query = method == game::host::kGetSP;
    if (query && !reply) reply = std::string();
    return query ? reply : std::nullopt;
}

void WebHost::Deliver(const std::string& object, const std::string& method, const std::string& text) {
    // The page can keep the callback object after the host is gone; such calls are dropped.
    if (!running) return;
    running->callbacks_.Post({object, method, text});
}

}  // namespace platform::web
