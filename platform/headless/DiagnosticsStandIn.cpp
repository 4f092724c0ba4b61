/*
 * Registers two Java classes whose methods are lambdas over one shared set of options. The
 * diagnostic class answers at once through the configured function. The activity logs its calls
 * and returns null; the answer to its "test2" travels through the callback queue instead.
 */
#include "platform/headless/DiagnosticsStandIn.h"

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "platform/bridge/HostClassRegistry.h"

namespace platform {

namespace {
std::string FirstArgument(const std::vector<std::string>& args) { return args.empty() ? std::string() : args.front(); }
}  // namespace

std::optional<std::string> DiagnosticsStandIn::OkAnswer(const std::string& argument) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The ordered variant keeps keys as added: argument "a" gives ret, msg, result "a", then
    // severTime.
    nlohmann::ordered_json answer;
    answer["ret"] = 0;
    answer["msg"] = "ok";
    answer["result"] = argument;
    answer["severTime"] = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    return answer.dump();
}

void DiagnosticsStandIn::Register(platform::HostClassRegistry& registry, Options options) {
    // The handlers outlive this call, so they share one read-only copy of the options. The queue
    // and log inside it are plain pointers and must live as long as the handlers.
    auto shared = std::make_shared<const Options>(std::move(options));

    platform::HostClassRegistry::ClassDef diagnostic;
    diagnostic.instanceMethods["test2"] = [shared](const std::vector<std::string>& args) -> std::optional<std::string> {
        // Calling an empty std::function throws, hence the test; both an unset function and one
        // returning nullopt answer null.
        return shared->diagnosticAnswer ? shared->diagnosticAnswer(FirstArgument(args)) : std::nullopt;
    };
    registry.RegisterClass(kDiagnosticClass, std::move(diagnostic));

    platform::HostClassRegistry::ClassDef activity;
    activity.instanceMethods["test"] = [shared](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (shared->log) shared->log->Info("[activity] test(" + FirstArgument(args) + ")");
        return std::nullopt;
    };
    // Android answers the activity's "test2" later, by calling "test2" on the diagnostics object.
    activity.instanceMethods["test2"] = [shared](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (shared->log) shared->log->Info("[activity] test2(" + FirstArgument(args) + ")");
        if (shared->callbacks) shared->callbacks->Post({kAndroidInterfaceObject, "test2", FirstArgument(args)});
        return std::nullopt;
    };
    registry.RegisterClass(kActivityClass, std::move(activity));
    registry.SetActivityClass(kActivityClass);
}

}  // namespace platform
