#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class HostCallbackQueue;
class Log;
}  // namespace engine

namespace platform {

class HostClassRegistry;

// The Java side of the developer diagnostics, for a desktop run: the current activity (instance
// methods "test" and "test2") and the diagnostic class "com.tarvel.zentra.Zentra2Android" (instance
// method "test2" answering a JSON status), registered on a HostClassRegistry.
class DiagnosticsStandIn {
public:
    static constexpr const char* kActivityClass = "com.kavrex.fun.pelomarin.DesktopActivity";
    static constexpr const char* kDiagnosticClass = "com.tarvel.zentra.Zentra2Android";
    static constexpr const char* kAndroidInterfaceObject = "AndroidInterface";

    struct Options {
        // Where the activity's "test2" sends its answer: the Android side calls "test2" on the
        // object carrying the diagnostics component. Null: no answer is sent.
        engine::HostCallbackQueue* callbacks = nullptr;
        // The diagnostic class's answer to "test2"; none answers null (the "no answer" case).
        std::function<std::optional<std::string>(const std::string& argument)> diagnosticAnswer = OkAnswer;
        engine::Log* log = nullptr;  // where the activity's calls are written; may be null
    };

    // Registers both classes and makes the stand-in activity the current one.
    static void Register(platform::HostClassRegistry& registry, Options options);

    // {"ret":0,"msg":"ok","result":ARGUMENT,"severTime":SECONDS SINCE 1970}.
    static std::optional<std::string> OkAnswer(const std::string& argument);
};

}  // namespace platform
