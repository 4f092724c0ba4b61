#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The engine's bridge to the platform's native side (Java on Android). The game asks it to create
// objects of named classes and to call methods by name with text arguments, and cannot tell whether
// JNI or a desktop registry answers.
//
// An object handle is an opaque positive id; 0 means "no object". Calls on an unknown class or method
// return false / nullopt and the bridge writes one error line to its log.
class NativeBridge {
public:
    using ObjectId = int;
    virtual ~NativeBridge() = default;

    // Creates an object of `className` with its constructor without arguments. 0 when it cannot.
    virtual ObjectId NewObject(const std::string& className) = 0;
    // Releases an object made by NewObject.
    virtual void ReleaseObject(ObjectId object) = 0;
    // The current activity (Android) or its desktop stand-in; 0 when there is none.
    virtual ObjectId CurrentActivity() = 0;

    // Static call with no result. `args` may be empty (a call with no argument at all).
    virtual bool CallStatic(const std::string& className, const std::string& method,
                            const std::vector<std::string>& args) = 0;
    // Static call returning text; nullopt when the method returned null or could not be called.
    virtual std::optional<std::string> CallStaticText(const std::string& className, const std::string& method,
                                                      const std::vector<std::string>& args) = 0;
    // Instance calls, through an object from NewObject or CurrentActivity.
    virtual bool CallInstance(ObjectId object, const std::string& method, const std::vector<std::string>& args) = 0;
    virtual std::optional<std::string> CallInstanceText(ObjectId object, const std::string& method,
                                                        const std::vector<std::string>& args) = 0;
};

}  // namespace engine
