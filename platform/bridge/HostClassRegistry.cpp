/*
 * Answers the game's calls to host classes from a table of registered C++ functions. Objects are
 * only ids mapped to a class name, so an instance call goes from id to name to class definition to
 * method, while a static call starts at the name. The current activity is kept apart from the
 * other objects but takes its id from the same counter, so the two kinds do not collide. Failed
 * lookups are logged and reported to the caller as false, 0 or no text.
 */
#include "platform/bridge/HostClassRegistry.h"

#include "engine/core/Log.h"

namespace platform {
using engine::Log;
using engine::NativeBridge;

namespace {

std::string Describe(const std::string& className, const std::string& method) {
    return className + "." + method;
}

// Calls a copy of the method: a method may register classes while it runs, which would otherwise
// destroy the function being run.
std::optional<std::string> Invoke(const HostClassRegistry::Method& method, const std::vector<std::string>& args) {
    const HostClassRegistry::Method call = method;
    return call(args);
}

}  // namespace

void HostClassRegistry::RegisterClass(const std::string& className, ClassDef def) {
    // Registering a name again replaces its definition. Existing objects store just the name, so
    // their next call uses the new methods.
    classes_[className] = std::move(def);
}

void HostClassRegistry::SetActivityClass(const std::string& className) {
    // Naming the same class again keeps the activity's id valid. After a real change the old id
    // matches nothing, and a call on it is logged as an unknown object.
    if (className == activityClass_) return;
    activityClass_ = className;
    activityId_ = 0;  // a new activity; its id is handed out when it is first asked for
}

NativeBridge::ObjectId HostClassRegistry::NewObject(const std::string& className) {
    if (!classes_.contains(className)) {
        log_.Error("host: cannot create an object of unknown class " + className);
        return 0;
    }
    const ObjectId id = nextId_++;
    objects_.emplace(id, className);
    return id;
}

void HostClassRegistry::ReleaseObject(ObjectId object) {
    // 0 is "no object", and the activity belongs to the host, not to whoever asked for it.
    if (object == 0 || object == activityId_) return;
    // A second release of the same id finds nothing to erase and is logged.
    if (objects_.erase(object) == 0) log_.Error("host: release of unknown object " + std::to_string(object));
}

NativeBridge::ObjectId HostClassRegistry::CurrentActivity() {
    if (activityClass_.empty()) return 0;
    // Checked here and not in SetActivityClass, so the activity may be named before its class is
    // registered.
    if (!classes_.contains(activityClass_)) {
        log_.Error("host: activity class " + activityClass_ + " is not registered");
        return 0;
    }
    if (activityId_ == 0) activityId_ = nextId_++;
    return activityId_;
}

bool HostClassRegistry::CallStatic(const std::string& className, const std::string& method,
                                   const std::vector<std::string>& args) {
    const Method* found = FindStatic(className, method);
    if (found) Invoke(*found, args);
    // True means that the method was found and run; any text it returned is dropped.
    return found != nullptr;
}

std::optional<std::string> HostClassRegistry::CallStaticText(const std::string& className, const std::string& method,
                                                             const std::vector<std::string>& args) {
    const Method* found = FindStatic(className, method);
    // No text can mean either a failed lookup or a method that returned none; only the failed
    // lookup is logged here.
    return found ? Invoke(*found, args) : std::nullopt;
}

bool HostClassRegistry::CallInstance(ObjectId object, const std::string& method,
                                     const std::vector<std::string>& args) {
    const Method* found = FindInstance(object, method);
    if (found) Invoke(*found, args);
    return found != nullptr;
}

std::optional<std::string> HostClassRegistry::CallInstanceText(ObjectId object, const std::string& method,
                                                               const std::vector<std::string>& args) {
    const Method* found = FindInstance(object, method);
    return found ? Invoke(*found, args) : std::nullopt;
}

const HostClassRegistry::Method* HostClassRegistry::FindStatic(const std::string& className,
                                                               const std::string& method) {
    const auto cls = classes_.find(className);
    if (cls == classes_.end()) {
        log_.Error("host: static call " + Describe(className, method) + " on unknown class " + className);
        return nullptr;
    }
    const auto found = cls->second.staticMethods.find(method);
    if (found == cls->second.staticMethods.end()) {
        log_.Error("host: unknown static method " + Describe(className, method));
        return nullptr;
    }
    // Points into the stored definition, so it must be used before the class can be registered
    // again.
    return &found->second;
}

const HostClassRegistry::Method* HostClassRegistry::FindInstance(ObjectId object, const std::string& method) {
    const std::string* className = ClassOf(object);
    if (!className) return nullptr;
    // Found: objects and the activity exist only for registered classes, and classes stay registered.
    const auto cls = classes_.find(*className);
    const auto found = cls->second.instanceMethods.find(method);
    if (found == cls->second.instanceMethods.end()) {
        log_.Error("host: unknown instance method " + Describe(*className, method));
        return nullptr;
    }
    return &found->second;
}

const std::string* HostClassRegistry::ClassOf(ObjectId object) {
    // The test for 0 matters because activityId_ is 0 until the activity is first asked for.
    // Without it, a call on object 0 would match the activity, whose class may not be registered,
    // and FindInstance uses its class lookup without checking it.
    if (object != 0 && object == activityId_) return &activityClass_;
    const auto found = objects_.find(object);
    if (found == objects_.end()) {
        log_.Error("host: call on unknown object " + std::to_string(object));
        return nullptr;
    }
    return &found->second;
}

}  // namespace platform
