/*
 * Calls host classes and objects by name through a HostClassRegistry and checks which handler
 * runs, what comes back and what is logged. The fixture registers two classes whose handlers write
 * each call into one list, while a log sink gathers error lines into another. The tests read both
 * lists, since a call that reached its method leaves a record and a failed one leaves an error
 * line. Objects must be created before instance calls can use their ids, and the activity class
 * must be set before there is a current activity.
 */
#include "platform/bridge/HostClassRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using platform::HostClassRegistry;

using Args = std::vector<std::string>;

class HostClassRegistryTest : public ::testing::Test {
protected:
    HostClassRegistryTest() {
        // Keeps error lines alone, so messages of other levels cannot upset the counts in the
        // tests.
        log_.AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
        HostClassRegistry::ClassDef ads;
        // Answers null on purpose, while "version" below answers text. The pair shows that success
        // and having a text are separate results.
        ads.staticMethods["init"] = [this](const Args& args) { return Record("init", args, std::nullopt); };
        ads.staticMethods["version"] = [this](const Args& args) { return Record("version", args, "2.1"); };
        ads.instanceMethods["show"] = [this](const Args& args) { return Record("show", args, "shown"); };
        ads.instanceMethods["hide"] = [this](const Args& args) { return Record("hide", args, std::nullopt); };
        registry_.RegisterClass("com.ringpour.Ads", std::move(ads));

        HostClassRegistry::ClassDef activity;
        activity.instanceMethods["getLocale"] = [this](const Args& args) { return Record("getLocale", args, "de-DE"); };
        // Registering the class does not make it the current activity; that takes
        // SetActivityClass.
        registry_.RegisterClass("com.ringpour.MainActivity", std::move(activity));
    }

    // Notes the call as "method(arg,arg)" and answers `result`.
    std::optional<std::string> Record(const std::string& method, const Args& args, std::optional<std::string> result) {
        std::string call = method + "(";
        // The comma goes before every argument but the first: two arguments give
        // "init(app-key,test)" and none give "init()".
        for (size_t i = 0; i < args.size(); ++i) call += (i ? "," : "") + args[i];
        calls_.push_back(call + ")");
        return result;
    }

    // Must stay declared before registry_, which is constructed with it; members are initialised
    // in declaration order.
    Log log_;
    std::vector<std::string> errors_;
    std::vector<std::string> calls_;
    HostClassRegistry registry_{log_};
};

TEST_F(HostClassRegistryTest, StaticCallsReachTheMethodWithTheirArguments) {
    EXPECT_TRUE(registry_.CallStatic("com.ringpour.Ads", "init", {"app-key", "test"}));
    EXPECT_TRUE(registry_.CallStatic("com.ringpour.Ads", "init", {}));
    EXPECT_EQ(registry_.CallStaticText("com.ringpour.Ads", "version", {}), "2.1");
    // A method answering null is a successful call without text.
    EXPECT_EQ(registry_.CallStaticText("com.ringpour.Ads", "init", {"x"}), std::nullopt);

    // The extra parentheses keep the macro from splitting the braced list at its commas. Args
    // serves here simply as a vector of strings.
    EXPECT_EQ(calls_, (Args{"init(app-key,test)", "init()", "version()", "init(x)"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(HostClassRegistryTest, ObjectsOfAClassShareItsInstanceMethodsUntilReleased) {
    const NativeBridge::ObjectId first = registry_.NewObject("com.ringpour.Ads");
    const NativeBridge::ObjectId second = registry_.NewObject("com.ringpour.Ads");
    // Zero stands for "no object", so a real id has to be positive.
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(registry_.LiveObjectCount(), 2);

    EXPECT_EQ(registry_.CallInstanceText(first, "show", {"banner"}), "shown");
    EXPECT_TRUE(registry_.CallInstance(second, "hide", {}));
    // Calls made through two different ids end up in the same list, because both objects use the
    // handlers registered for their class.
    EXPECT_EQ(calls_, (Args{"show(banner)", "hide()"}));

    registry_.ReleaseObject(first);
    EXPECT_EQ(registry_.LiveObjectCount(), 1);
    // Releasing a live object is silent. The error counted below comes from using its id
    // afterwards, and the second object is not affected.
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(registry_.CallInstance(first, "hide", {}));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(registry_.CallInstance(second, "hide", {}));
}

TEST_F(HostClassRegistryTest, EachFailedCallWritesOneErrorLineNamingWhatIsMissing) {
    // A live object is needed so that the "spin" and "init" instance cases fail over the method
    // and not over the id.
    const NativeBridge::ObjectId ads = registry_.NewObject("com.ringpour.Ads");
    struct Case {
        const char* missing;                 // must appear in the error line
        std::function<bool()> callFailed;
    };
    // Each function returns true when its call reported failure. ReleaseObject is not checked for
    // a result, so its case returns true and rests on the error line. No object with the id 999
    // was created here.
    const Case cases[] = {
        {"com.nowhere.Billing", [&] { return !registry_.CallStatic("com.nowhere.Billing", "buy", {}); }},
        {"com.nowhere.Billing", [&] { return !registry_.CallStaticText("com.nowhere.Billing", "price", {}); }},
        {"refund", [&] { return !registry_.CallStatic("com.ringpour.Ads", "refund", {}); }},
        {"refund", [&] { return !registry_.CallStaticText("com.ringpour.Ads", "refund", {}); }},
        {"show", [&] { return !registry_.CallStatic("com.ringpour.Ads", "show", {}); }},  // instance, not static
        {"spin", [&] { return !registry_.CallInstance(ads, "spin", {}); }},
        {"spin", [&] { return !registry_.CallInstanceText(ads, "spin", {}); }},
        {"init", [&] { return !registry_.CallInstance(ads, "init", {}); }},  // static, not instance
        {"999", [&] { return !registry_.CallInstance(999, "show", {}); }},
        {"999", [&] { return !registry_.CallInstanceText(999, "show", {}); }},
        {"com.nowhere.Billing", [&] { return registry_.NewObject("com.nowhere.Billing") == 0; }},
        {"999", [&] { registry_.ReleaseObject(999); return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Cleared for each case, so the count of one below belongs to this call alone.
        errors_.clear();
        EXPECT_TRUE(c.callFailed());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.missing), std::string::npos) << errors_[0];
    }
    // No handler may have run: a static method called on an object, or the reverse, must not fall
    // through to the other table.
    EXPECT_TRUE(calls_.empty());
    // The failed creation added no object and the failed release removed none, which leaves the
    // one made at the top.
    EXPECT_EQ(registry_.LiveObjectCount(), 1);
}

TEST_F(HostClassRegistryTest, CurrentActivityIsOneStableObjectOfTheActivityClass) {
    // With no activity class set the answer is zero, and this is not an error, as the empty error
    // list at the end confirms.
    EXPECT_EQ(registry_.CurrentActivity(), 0);

    registry_.SetActivityClass("com.ringpour.MainActivity");
    const NativeBridge::ObjectId activity = registry_.CurrentActivity();
    EXPECT_GT(activity, 0);
    EXPECT_EQ(registry_.CurrentActivity(), activity);
    // Other objects must not be given the activity's id.
    EXPECT_NE(registry_.NewObject("com.ringpour.Ads"), activity);

    EXPECT_EQ(registry_.CallInstanceText(activity, "getLocale", {}), "de-DE");
    // The activity belongs to the host: releasing it does not end it.
    registry_.ReleaseObject(activity);
    EXPECT_EQ(registry_.CurrentActivity(), activity);
    EXPECT_EQ(registry_.CallInstanceText(activity, "getLocale", {}), "de-DE");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(HostClassRegistryTest, UnregisteredActivityClassMeansNoActivity) {
    registry_.SetActivityClass("com.nowhere.Activity");
    EXPECT_EQ(registry_.CurrentActivity(), 0);
    // One line in total for setting the unknown class and asking for its activity.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("com.nowhere.Activity"), std::string::npos) << errors_[0];
}

}  // namespace
}  // namespace engine
