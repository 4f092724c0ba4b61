#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/NativeBridge.h"

namespace engine {
class Log;
}

namespace platform {

// Desktop stand-in for the native side: classes registered by name, with static and instance
// methods implemented in C++. A method returns nullopt for "no result / null".
class HostClassRegistry : public engine::NativeBridge {
public:
    using Method = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;

    struct ClassDef {
        std::map<std::string, Method> staticMethods;
        std::map<std::string, Method> instanceMethods;  // shared by every object of the class
    };

    explicit HostClassRegistry(engine::Log& log) : log_(log) {}

    void RegisterClass(const std::string& className, ClassDef def);
    // The class whose instance methods the current activity answers; none registered means no activity.
    void SetActivityClass(const std::string& className);

    ObjectId NewObject(const std::string& className) override;
    void ReleaseObject(ObjectId object) override;
    ObjectId CurrentActivity() override;
    bool CallStatic(const std::string& className, const std::string& method,
                    const std::vector<std::string>& args) override;
    std::optional<std::string> CallStaticText(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) override;
    bool CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) override;
    std::optional<std::string> CallInstanceText(ObjectId object, const std::string& method,
                                                const std::vector<std::string>& args) override;

    int LiveObjectCount() const { return static_cast<int>(objects_.size()); }

private:
    const Method* FindStatic(const std::string& className, const std::string& method);
    const Method* FindInstance(ObjectId object, const std::string& method);
    // The class of a live object or of the current activity; null (error logged) for any other id.
    const std::string* ClassOf(ObjectId object);

    engine::Log& log_;
    std::map<std::string, ClassDef> classes_;
    std::map<ObjectId, std::string> objects_;  // id -> class name
    std::string activityClass_;
    ObjectId activityId_ = 0;
    ObjectId nextId_ = 1;
};

}  // namespace platform
