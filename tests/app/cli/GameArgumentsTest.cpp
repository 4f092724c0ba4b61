// The game's command line: every bad argument ends with status 2 and one line that names the option
// and the value at fault; good ones fill the arguments as before.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/GameArguments.h"

namespace {

// What one parse leaves behind. An empty status means the game may start; a number is the exit
// status to end with.
struct Outcome {
    std::optional<int> status;
    app::GameArguments arguments;
    std::string out, err;
};

Outcome Parse(std::vector<std::string> words) {
    // The program's own name goes first, as in a real argv, so the test words begin at index 1.
    words.insert(words.begin(), "ringpour");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside `words`, so the vector must not change between here
    // and the call.
    for (const std::string& w : words) argv.push_back(w.c_str());
    Outcome o;
    std::ostringstream out, err;
    o.status = app::GameArguments::Parse(static_cast<int>(argv.size()), argv.data(), o.arguments, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(GameArguments, BadArgumentsNameTheOptionAndTheValue) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> named;  // what the error line must contain
    };
    // For the empty --jvm value only the option is listed, since an empty string is found in any
    // text and would check nothing.
    const std::vector<Case> cases = {
        {{"--bogus"}, {"--bogus"}},
        {{"--fps", "abc"}, {"--fps", "abc"}},
        {{"--fps", "0"}, {"--fps", "0"}},
        {{"--fps", "-5"}, {"--fps", "-5"}},
        {{"--seed", "12x"}, {"--seed", "12x"}},
        {{"--levels", "0"}, {"--levels", "0"}},
        {{"--ads=maybe"}, {"--ads", "maybe"}},
        {{"--jvm", ""}, {"--jvm"}},
        {{"--script"}, {"--script"}},
        {{"stray"}, {"stray"}},
    };
    for (const Case& c : cases) {
        const Outcome o = Parse(c.words);
        const std::string shown = c.words.front();
        EXPECT_EQ(o.status, std::optional<int>(2)) << shown;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // line's prefix.
        EXPECT_EQ(o.err.rfind("ringpour: ", 0), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        for (const std::string& word : c.named) EXPECT_NE(o.err.find(word), std::string::npos) << o.err << " lacks " << word;
    }
}

TEST(GameArguments, GoodArgumentsFillTheOptions) {
    const Outcome o = Parse({"--headless", "--script", "-", "--data-dir", "d", "--fps", "30", "--seed", "7",
                             "--ads=error", "--levels", "5", "--diagnostics", "--reset"});
    // Stops here if parsing failed, and prints the error line, since the fields below would then
    // mean little.
    ASSERT_EQ(o.status, std::nullopt) << o.err;
    EXPECT_TRUE(o.arguments.headless);
    EXPECT_EQ(o.arguments.script, "-");
    EXPECT_EQ(o.arguments.dataDir, "d");
    EXPECT_EQ(o.arguments.fps, 30);
    EXPECT_EQ(o.arguments.seed, 7u);
    EXPECT_TRUE(o.arguments.seedGiven);
    EXPECT_EQ(o.arguments.ads, "error");
    EXPECT_EQ(o.arguments.demoLevels, 5);
    EXPECT_TRUE(o.arguments.diagnostics && o.arguments.reset);

    // With no words at all, the defaults show through. seedGiven tells a chosen seed from one that
    // was left out.
    const Outcome defaults = Parse({});
    ASSERT_EQ(defaults.status, std::nullopt);
    EXPECT_FALSE(defaults.arguments.seedGiven);
    EXPECT_EQ(defaults.arguments.ads, "ready");
    EXPECT_EQ(defaults.arguments.fps, 60);
}

TEST(GameArguments, HelpAndVersionEndWithStatusZero) {
    for (const std::string flag : {"--help", "-h", "--version"}) {
        const Outcome o = Parse({flag});
        EXPECT_EQ(o.status, std::optional<int>(0)) << flag;
        // The version text is matched by name and number; for both help flags it is enough that
        // the output lists a known option.
        EXPECT_NE(o.out.find(flag == "--version" ? "ringpour 0.1.0" : "--headless"), std::string::npos) << o.out;
        EXPECT_TRUE(o.err.empty());
    }
}

}  // namespace
