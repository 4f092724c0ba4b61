#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/NativeBridge.h"

namespace platform {

// The native side of a headless run: every call goes to the observer (the trace) and is not kept, so
// a long run does not grow. Queries are answered from a table the script fills in, anything
// unanswered returns the empty text. Any class can be created; the current activity is a stand-in
// object of the class "activity". With a delegate (a real host, such as Java code behind the JNI
// bridge), every call goes to the delegate and is traced with its reply.
class ScriptedHost : public engine::NativeBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<std::string> args;
        bool isStatic;
        std::optional<std::string> reply;  // for calls that expect a text
    };
    using Observer = std::function<void(const Call&)>;

    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // From now on, a text call `method` with the single argument `arg` answers `reply`.
    void SetAnswer(const std::string& method, const std::string& arg, std::string reply);
    // A text call answers nothing at all (null) for this method, e.g. a Java method returning null.
    void SetNullAnswer(const std::string& method) { nullMethods_[method] = true; }
    // From now on calls go to `delegate` (not owned; null: back to the script's answers).
    void SetDelegate(engine::NativeBridge* delegate) { delegate_ = delegate; }

    ObjectId NewObject(const std::string& className) override;
    void ReleaseObject(ObjectId object) override;
    ObjectId CurrentActivity() override;
    bool CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) override;
    std::optional<std::string> CallStaticText(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) override;
    bool CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) override;
    std::optional<std::string> CallInstanceText(ObjectId object, const std::string& method,
                                                const std::vector<std::string>& args) override;

private:
    std::optional<std::string> Answer(const std::string& method, const std::vector<std::string>& args) const;
    void Record(const Call& call);

    std::map<std::pair<std::string, std::string>, std::string> answers_;
    std::map<std::string, bool> nullMethods_;
    std::map<ObjectId, std::string> objects_;
    Observer observer_;
    engine::NativeBridge* delegate_ = nullptr;
    ObjectId nextId_ = 1;
    ObjectId activity_ = 0;
};

}  // namespace platform
