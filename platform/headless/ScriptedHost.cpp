/*
 * Answers method calls from the delegate if one is set, otherwise from the script's own tables,
 * then hands the observer a record of the call. objects_ maps ids to class names, so an instance
 * call, which carries just an id, can be traced with its class. Scripted answers are chosen by
 * method and first argument, whatever the class.
 */
#include "platform/headless/ScriptedHost.h"

namespace platform {

void ScriptedHost::SetAnswer(const std::string& method, const std::string& arg, std::string reply) {
    answers_[{method, arg}] = std::move(reply);
}

engine::NativeBridge::ObjectId ScriptedHost::NewObject(const std::string& className) {
    const ObjectId id = delegate_ ? delegate_->NewObject(className) : nextId_++;
    // Zero means no object was made, so nothing is remembered; the script's own ids start at 1.
    if (id == 0) return 0;
    objects_[id] = className;
    return id;
}

void ScriptedHost::ReleaseObject(ObjectId object) {
    if (delegate_) delegate_->ReleaseObject(object);
    // The activity's entry stays, so calls on it after a release are still traced under its name.
    if (object != activity_) objects_.erase(object);
}

engine::NativeBridge::ObjectId ScriptedHost::CurrentActivity() {
    if (delegate_) {
        activity_ = delegate_->CurrentActivity();
        // Entered on each query, since the delegate may hand out a new id.
        if (activity_) objects_[activity_] = "activity";
        return activity_;
    }
    if (!activity_) activity_ = NewObject("activity");
    return activity_;
}

std::optional<std::string> ScriptedHost::Answer(const std::string& method, const std::vector<std::string>& args) const {
    // Null wins over an answer set for the same method.
    if (nullMethods_.count(method)) return std::nullopt;
    // Further arguments are ignored, and a call without arguments matches an answer set for the
    // empty text.
    auto it = answers_.find({method, args.empty() ? std::string() : args.front()});
    return it == answers_.end() ? std::string() : it->second;
}

void ScriptedHost::Record(const Call& call) {
    if (observer_) observer_(call);
}

bool ScriptedHost::CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) {
    const bool called = delegate_ ? delegate_->CallStatic(className, method, args) : true;
    Record({className, method, args, true, std::nullopt});
    return called;
}

std::optional<std::string> ScriptedHost::CallStaticText(const std::string& className, const std::string& method,
                                                        const std::vector<std::string>& args) {
    std::optional<std::string> reply =
        delegate_ ? delegate_->CallStaticText(className, method, args) : Answer(method, args);
    Record({className, method, args, true, reply});
    return reply;
}

bool ScriptedHost::CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) {
    auto it = objects_.find(object);
    // Without a delegate, a call succeeds when its id is in the table; an unknown id is traced
    // with an empty class name.
    const bool called = delegate_ ? delegate_->CallInstance(object, method, args) : it != objects_.end();
    Record({it == objects_.end() ? std::string() : it->second, method, args, false, std::nullopt});
    return called;
}

std::optional<std::string> ScriptedHost::CallInstanceText(ObjectId object, const std::string& method,
                                                          const std::vector<std::string>& args) {
    auto it = objects_.find(object);
    std::optional<std::string> reply =
        delegate_ ? delegate_->CallInstanceText(object, method, args) : Answer(method, args);
    Record({it == objects_.end() ? std::string() : it->second, method, args, false, reply});
    return reply;
}

}  // namespace platform
