// The desktop stand-in for the diagnostics' Java side.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/HostCallbackQueue.h"
#include "platform/bridge/HostClassRegistry.h"
#include "platform/headless/DiagnosticsStandIn.h"

namespace {

using platform::DiagnosticsStandIn;

TEST(DiagnosticsStandIn, ActivityTest2AnswersLaterOnTheDiagnosticsObject) {
    engine::Log log;
    platform::HostClassRegistry registry(log);
    engine::HostCallbackQueue callbacks;
    // Register also sets the activity class, so the registry has a current activity without a
    // further call. The queue is handed over as a pointer and must outlive the calls that post to
    // it.
    DiagnosticsStandIn::Register(registry, {&callbacks});
    const auto activity = registry.CurrentActivity();
    ASSERT_NE(activity, 0);
    EXPECT_TRUE(registry.CallInstance(activity, "test", {"啊 这"}));
    // "test" posts nothing, so the one callback found later can only come from "test2".
    EXPECT_TRUE(callbacks.TakeAll().empty());
    EXPECT_TRUE(registry.CallInstance(activity, "test2", {"res"}));
    const auto posted = callbacks.TakeAll();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].objectName, "AndroidInterface");
    EXPECT_EQ(posted[0].method, "test2");
    EXPECT_EQ(posted[0].text, "res");
}

TEST(DiagnosticsStandIn, DiagnosticClassAnswersAStatusOrNothing) {
    engine::Log log;
    platform::HostClassRegistry registry(log);
    // No callback queue is given: this class answers through the return value of the call.
    DiagnosticsStandIn::Register(registry, {});
    const auto object = registry.NewObject(DiagnosticsStandIn::kDiagnosticClass);
    ASSERT_NE(object, 0);
    const auto answer = registry.CallInstanceText(object, "test2", {"res"});
    ASSERT_TRUE(answer);
    const auto status = nlohmann::json::parse(*answer);
    // The argument comes back as "result". For the time only the type is checked, and its key is
    // spelled as the code writes it.
    EXPECT_EQ(status["ret"], 0);
    EXPECT_EQ(status["result"], "res");
    EXPECT_TRUE(status["severTime"].is_number_integer());

    // A second registry keeps this registration apart from the default one above.
    platform::HostClassRegistry silent(log);
    DiagnosticsStandIn::Options options;
    // This hook replaces the status answer; returning null makes the call yield no text.
    options.diagnosticAnswer = [](const std::string&) { return std::nullopt; };
    DiagnosticsStandIn::Register(silent, options);
    EXPECT_EQ(silent.CallInstanceText(silent.NewObject(DiagnosticsStandIn::kDiagnosticClass), "test2", {"res"}), std::nullopt);
}

}  // namespace
