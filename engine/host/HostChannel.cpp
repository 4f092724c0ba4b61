/*
 * Sends named messages to the host class as static calls over the native bridge, holding an object
 * of that class for the length of each call.
 */
#include "engine/host/HostChannel.h"

#include <vector>

#include "engine/host/NativeBridge.h"

namespace engine {

namespace {
std::vector<std::string> ArgsOf(const std::optional<std::string>& argument) {
    return argument ? std::vector<std::string>{*argument} : std::vector<std::string>{};
}
}  // namespace

void HostChannel::Send(const std::string& method, std::optional<std::string> argument) {
    // A handle of 0 means no object was made; the static call still goes out, and only the release
    // is skipped.
    const NativeBridge::ObjectId object = bridge_.NewObject(hostClass_);
    bridge_.CallStatic(hostClass_, method, ArgsOf(argument));
    if (object) bridge_.ReleaseObject(object);
}

std::string HostChannel::Query(const std::string& method, const std::string& argument) {
    const NativeBridge::ObjectId object = bridge_.NewObject(hostClass_);
    std::optional<std::string> reply = bridge_.CallStaticText(hostClass_, method, {argument});
    if (object) bridge_.ReleaseObject(object);
    // A null result and a call that could not be made both end up as the empty text.
    return reply.value_or("");
}

}  // namespace engine
