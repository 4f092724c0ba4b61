#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/NativeBridge.h"

namespace app {

// One call the game made to the host, as it left and as it was answered.
struct HostCall {
    std::string className;  // the class called; for instance calls the object's class, "activity" for
                            // the current activity, "" for an object the bridge never made
    std::string method;
    std::vector<std::string> args;
    bool isStatic = true;
    bool wantsText = false;            // a query: the game waits for a text
    std::optional<std::string> reply;  // the query's answer (nullopt: null)
};

// Passes every call on to the platform's bridge unchanged and tells the observer what was called and
// what came back, whatever the host behind it is (scripted, desktop, Java).
class ObservedBridge : public engine::NativeBridge {
public:
    using Observer = std::function<void(const HostCall&)>;
    ObservedBridge(engine::NativeBridge& inner, Observer observer) : inner_(inner), observer_(std::move(observer)) {}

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
    std::string ClassOf(ObjectId object) const;

    engine::NativeBridge& inner_;
    Observer observer_;
    std::map<ObjectId, std::string> classes_;
    ObjectId activity_ = 0;
};

}  // namespace app
