// A broken level or layout resource stops the game before its scene exists, with one error line,
// and leaves the store alone.
#include <gtest/gtest.h>

#include "tests/app/LevelFixture.h"
#include "tests/app/RunnerHarness.h"

using testing_runner::FlatLayout;
using testing_runner::LevelFixture;
using testing_runner::RunScript;
using testing_runner::ScratchDir;

namespace {

// Runs scripts whose level list or layout cannot be used, then reads the trace and the dump to see
// how the game refused them. The refusal cases expect a single error line that names the resource.
// A second group uses valid lists whose levels make poor puzzles, where the game plays on and only
// warns. kGoodLevels is the usable two-pillar list that layout cases pair with a bad layout, so
// the layout alone can cause the refusal.
const char* kGoodLevels = R"({"levels":[{"level":1,"award":10,"boost":0,"process":0.2,"rows":[
  {"tall":3,"target":0,"circle":2},{"tall":3,"target":2,"circle":0}]}]})";

// One text of the pair is unusable and the other is good, so the words in mustName show that the
// right resource was blamed.
struct BrokenCase {
    const char* what;
    std::string levels;
    std::string layout;
    std::vector<std::string> mustName;  // words the error line must contain
};

TEST(ConfigErrors, EachBrokenResourceIsRefusedWithOneNamedErrorAndTheStoreIsUntouched) {
    // The padded texts add 1 << 20 = 1048576 spaces to JSON that is not empty, so they pass the
    // limit by the length of that JSON. In the last case, columnCount 1 times one transform gives
    // 1 place for a board of two pillars.
    const std::vector<BrokenCase> cases = {
        {"levels not JSON", "{\"levels\":[", FlatLayout(), {"levelConfig1030"}},
        {"layout not JSON", kGoodLevels, "not json", {"PosConfig"}},
        {"missing field", R"({"levels":[{"level":1,"award":10,"boost":0,"rows":[{"tall":3,"target":0,"circle":2},{"tall":3,"target":2,"circle":0}]}]})",
         FlatLayout(), {"levelConfig1030", "process"}},
        {"one row", R"({"levels":[{"level":1,"award":10,"boost":0,"process":0.2,"rows":[{"tall":3,"target":0,"circle":2}]}]})",
         FlatLayout(), {"levelConfig1030", "level 1"}},
        {"tall without template", R"({"levels":[{"level":1,"award":10,"boost":0,"process":0.2,"rows":[{"tall":11,"target":0,"circle":2},{"tall":3,"target":2,"circle":0}]}]})",
         FlatLayout(), {"levelConfig1030", "level 1"}},
        {"target above markers", R"({"levels":[{"level":1,"award":10,"boost":0,"process":0.2,"rows":[{"tall":3,"target":4,"circle":2},{"tall":3,"target":2,"circle":0}]}]})",
         FlatLayout(), {"levelConfig1030", "level 1"}},
        {"no layout entry", kGoodLevels, R"({"columnCounts":[]})", {"PosConfig"}},
        // Valid JSON padded beyond the size a configuration may have: refused before it is parsed.
        {"levels beyond the size limit", kGoodLevels + std::string(size_t{1} << 20, ' '), FlatLayout(),
         {"Cannot start: levelConfig1030", "bytes, more than the 1048576"}},
        {"layout beyond the size limit", kGoodLevels, FlatLayout() + std::string(size_t{1} << 20, ' '),
         {"Cannot start: PosConfig", "bytes, more than the 1048576"}},
        {"too few places", kGoodLevels, R"({"columnCounts":[{"columnCount":1,"transform":[{"posx":0,"posy":0,"posz":0,"rotx":0}]}]})",
         {"PosConfig"}},
    };
    for (const BrokenCase& c : cases) {
        ScratchDir dir;
        // Gold is stored before `start`, so the dump can show that 77 survives, and this one write
        // is the single store event expected below.
        const auto r = RunScript("store int Gold 77\nresource levelConfig1030 " + dir.Write("l.json", c.levels) +
                                 "\nresource PosConfig " + dir.Write("p.json", c.layout) + "\nstart\ndump\n");
        EXPECT_EQ(r.status, 0) << c.what << ": a refused start is a game error, not a script failure";
        std::vector<std::string> errors;
        for (const auto& e : r.Events("log"))
            if (e["level"] == "error") errors.push_back(e["text"]);
        // Must be an ASSERT: the next line indexes errors[0], which does not exist when nothing
        // was logged.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        for (const auto& word : c.mustName) EXPECT_NE(errors[0].find(word), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_TRUE(r.Events("host").empty()) << c.what;
        EXPECT_EQ(r.Events("store").size(), 1u) << c.what << ": only the script's own write";
        EXPECT_EQ(r.Dump()["store"]["Gold"], 77) << c.what;
        EXPECT_TRUE(r.Dump()["board"].empty()) << c.what;
    }
}

TEST(ConfigErrors, MissingResourceFileIsRefused) {
    const auto r = RunScript("resource levelConfig1030 /nonexistent/levels.json\nstart\ntap 0\n");
    EXPECT_EQ(r.status, 1) << "the tap has no board to reach";
    // Takes log lines of every level, so an additional informational line would fail the count
    // too.
    const auto errors = r.Events("log");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["text"].get<std::string>().find("levelConfig1030"), std::string::npos);
}

// Levels that break no rule but make no puzzle still play; each gives one warning line, within the
// script's `start` (before any later frame), and never again in that run.
TEST(ConfigErrors, LevelsThatMakeNoPuzzleWarnOnceWithinTheStart) {
    // Level 2 has one ring in total for a target of 2, so it cannot be won. Level 3 already holds
    // 2 rings on its target of 2.
    const LevelFixture levels({
        LevelFixture::Level(10, 0, 0.2),
        LevelFixture::Level(10, 0, 0.2, R"([{"tall":2,"target":2,"circle":1},{"tall":2,"target":0,"circle":0}])"),
        LevelFixture::Level(10, 0, 0.2, R"([{"tall":2,"target":2,"circle":2},{"tall":2,"target":0,"circle":0}])"),
    });
    const auto r = RunScript(levels.Header() + "start\ndump\nadvance 1\nclick startBtn\nadvance 1\n");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> warnings;
    // Index 0 doubles as "no dump found": the final comparison then fails, since no index is below
    // 0.
    size_t firstDump = 0, lastWarning = 0;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        const auto& e = r.trace[i];
        if (e["ev"] == "dump" && !firstDump) firstDump = i;
        // Warnings are logged at level "error", so this filter would also collect a real error,
        // and the exact comparison below would reject it.
        if (e["ev"] != "log" || e["level"] != "error") continue;
        warnings.push_back(e["text"]);
        lastWarning = i;
        EXPECT_EQ(e["t"], 0.0) << e["text"];
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "levelConfig1030: level 2 (levels[1]): warning: this level cannot be won",
                            "levelConfig1030: level 3 (levels[2]): warning: this level is won at the start"}));
    EXPECT_LT(lastWarning, firstDump) << "the warnings belong to the start";
    EXPECT_EQ(r.Dump(0)["board"].size(), 2u) << "the game plays all the same";
}

}  // namespace
