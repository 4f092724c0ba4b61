/*
 * Forwards host calls to the inner bridge and reports each one to the observer, with a class name
 * in place of an object id. NewObject and CurrentActivity note ids as they pass, and ClassOf looks
 * them up for instance calls; creating, releasing and fetching objects is not itself reported. The
 * observer runs after the inner call and before the caller gets the result.
 */
#include "app/core/ObservedBridge.h"

namespace app {

engine::NativeBridge::ObjectId ObservedBridge::NewObject(const std::string& className) {
    const ObjectId id = inner_.NewObject(className);
    // Id 0 stands for no object, so a failed creation leaves no entry.
    if (id) classes_[id] = className;
    return id;
}

void ObservedBridge::ReleaseObject(ObjectId object) {
    // The activity's id lives in activity_ and stays there after a release, so later calls on it
    // are still reported as "activity".
    if (object != activity_) classes_.erase(object);
    inner_.ReleaseObject(object);
}

engine::NativeBridge::ObjectId ObservedBridge::CurrentActivity() {
    const ObjectId id = inner_.CurrentActivity();
    if (id) activity_ = id;
    return id;
}

// The test for a nonzero id keeps 0 from matching an activity_ that was never set. Released and
// unknown ids give an empty name.
std::string ObservedBridge::ClassOf(ObjectId object) const {
    if (object && object == activity_) return "activity";
    auto it = classes_.find(object);
    return it == classes_.end() ? std::string() : it->second;
}

bool ObservedBridge::CallStatic(const std::string& className, const std::string& method,
                                const std::vector<std::string>& args) {
    const bool done = inner_.CallStatic(className, method, args);
    observer_({className, method, args, true, false, std::nullopt});
    return done;
}

std::optional<std::string> ObservedBridge::CallStaticText(const std::string& className, const std::string& method,
                                                          const std::vector<std::string>& args) {
    std::optional<std::string> reply = inner_.CallStaticText(className, method, args);
    observer_({className, method, args, true, true, reply});
    return reply;
}

bool ObservedBridge::CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) {
    const bool done = inner_.CallInstance(object, method, args);
    observer_({ClassOf(object), method, args, false, false, std::nullopt});
    return done;
}

std::optional<std::string> ObservedBridge::CallInstanceText(ObjectId object, const std::string& method,
                                                            const std::vector<std::string>& args) {
    std::optional<std::string> reply = inner_.CallInstanceText(object, method, args);
    observer_({ClassOf(object), method, args, false, true, reply});
    return reply;
}

}  // namespace app
