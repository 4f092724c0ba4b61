// `ringpour --headless --jvm CLASSPATH`: the scripted game against the Java host stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// One finished run: its events in the order printed, and the status from pclose, where 0 means a
// normal exit with code 0. It stays -1 when the command could not be started.
struct Trace {
    int status = -1;
    std::vector<nlohmann::json> events;

    // An empty msg matches every event of that kind. Events need not have a "msg", so it is read
    // with a default, but "ev" has to be there.
    std::vector<nlohmann::json> Of(const std::string& ev, const std::string& msg = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["ev"] == ev && (msg.empty() || e.value("msg", "") == msg)) out.push_back(e);
        return out;
    }
};

// `environment`: assignments put before the command, for the Java stand-in.
Trace Ringpour(const std::string& arguments, const std::string& environment = "") {
    Trace run;
    // The shell runs this string, so the binary's path is quoted and callers quote their own
    // paths. Error output is merged in, which makes stray text from the JVM or a sanitizer show up
    // among the events.
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + "'" + RINGPOUR_BINARY +
                                "' --headless " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        // Parsing without exceptions turns a bad line into a discarded value, which keeps its
        // place for the tests to find.
        run.events.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    // Waits for the process to end, so a crash during its exit still shows in the status.
    run.status = pclose(pipe);
    return run;
}

const std::string kScripts = std::string(RINGPOUR_JVM_TEST_DIR) + "/scripts/";

TEST(JvmRunner, TheJavaHostAnswersTheGameAndTheTraceShowsEveryMessage) {
    const Trace run = Ringpour(std::string("--jvm '") + RINGPOUR_STANDIN_CLASSES + "' --script '" + kScripts +
                             "skip-level-by-video.txt'");
    ASSERT_EQ(run.status, 0);
    for (const auto& e : run.events) ASSERT_FALSE(e.is_discarded()) << "a line that is not JSON";
    const auto hosts = run.Of("host");
    ASSERT_GE(hosts.size(), 3u);
    EXPECT_EQ(hosts[0]["msg"], "openGame");
    EXPECT_EQ(hosts[1]["msg"], "levelStart");
    EXPECT_EQ(hosts[1]["arg"], "1");
    const auto queries = run.Of("host", "getSP");
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0]["arg"], "IsAudio,false");
    EXPECT_EQ(queries[0]["reply"], "false") << "the Java method's String";
    ASSERT_EQ(run.Of("host", "showVideo").size(), 1u);
    EXPECT_EQ(run.Of("host", "showVideo")[0]["arg"], "GamePanel");
    // The stand-in answered "suss" from its own thread: the level was skipped.
    ASSERT_EQ(run.Of("host", "levelComplete").size(), 1u);
    // The first number is the level just left: levelStart sent "1", the video's answer completes
    // it as "1,0", and the dump then stands at level 2.
    EXPECT_EQ(run.Of("host", "levelComplete")[0]["arg"], "1,0");
    const auto dumps = run.Of("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"]["level"], 2);
    for (const auto& e : run.Of("log")) EXPECT_EQ(e["text"].get<std::string>().find("JNI:"), std::string::npos) << e;
}

// A Java thread that keeps answering while the game quits and the process exits: the calls after
// the quit are refused safely (under AddressSanitizer a use of the freed route would end the run).
TEST(JvmRunner, AJavaThreadAnsweringThroughTheQuitAndTheExitIsRefusedSafely) {
    // Where the storm meets the quit depends on timing, so a second round gives another chance of
    // a bad overlap.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Trace run = Ringpour(std::string("--jvm '") + RINGPOUR_STANDIN_CLASSES + "' --script '" + kScripts +
                                   "skip-level-by-video.txt'", "RINGPOUR_STANDIN_ANSWER_STORM=1");
        EXPECT_EQ(run.status, 0);
        for (const auto& e : run.events) ASSERT_FALSE(e.is_discarded()) << "a line that is not JSON";
        EXPECT_EQ(run.Of("dump").size(), 1u) << "the script ran to its end under the storm";
    }
}

TEST(JvmRunner, AClassPathWithoutTheHostClassLogsOneLineAndTheGamePlaysOn) {
    // The JVM itself starts with this path; only the lookup of the host class fails.
    const Trace run = Ringpour("--jvm /nonexistent --script '" + kScripts + "skip-level-by-video.txt'");
    ASSERT_EQ(run.status, 0);
    int missing = 0;
    for (const auto& e : run.Of("log"))
        if (e["text"].get<std::string>().find("class com.kavrex.fun.pelomarin.api.ZentraRequest not found") !=
            std::string::npos)
            ++missing;
    // The game sends several messages during the script, yet the missing class is logged for the
    // first alone.
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(run.Of("host", "showVideo").empty()) << "messages still reach the trace";
    EXPECT_TRUE(run.Of("host", "levelComplete").empty()) << "no host, no video, no skip";
    ASSERT_EQ(run.Of("dump").size(), 1u);
}

}  // namespace
