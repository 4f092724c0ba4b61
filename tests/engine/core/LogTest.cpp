/*
 * Checks how a Log hands its lines to sinks: order, levels, removal, also from inside a sink, and
 * the stderr and file sinks. Most tests attach collecting sinks that turn each line into text in a
 * local vector, write a few lines and compare the whole vector, so a lost, doubled or reordered
 * line fails. The file tests work in a temporary folder and read the result back from disk.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/core/TempDir.h"

namespace engine {
namespace {


// Opened as binary so line ends are compared exactly as written. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so every test starts with a Log that has none of
// another test's sinks.
class LogTest : public ::testing::Test {
protected:
    // A sink that keeps what it receives in `lines`, as "info: text" / "error: text".
    static LogSink Collect(std::vector<std::string>& lines) {
        // The sink holds `lines` by reference, so the vector must live for as long as lines are
        // written to the log.
        return [&lines](const LogLine& line) {
            lines.push_back((line.level == LogLevel::Error ? "error: " : "info: ") + line.text);
        };
    }

    Log log_;
};

TEST_F(LogTest, EverySinkReceivesEveryLineInOrderWithItsLevel) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    log_.AddSink(Collect(first));
    log_.AddSink(Collect(second));

    log_.Info("loaded level 3");
    log_.Error("missing mesh");
    log_.Write(LogLevel::Info, "saved");

    const std::vector<std::string> expected = {"info: loaded level 3", "error: missing mesh", "info: saved"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST_F(LogTest, RemovedSinkReceivesNothingMoreAndOthersKeepReceiving) {
    std::vector<std::string> kept;
    std::vector<std::string> removed;
    const int keptId = log_.AddSink(Collect(kept));
    const int removedId = log_.AddSink(Collect(removed));
    // Equal ids would make the removal below ambiguous, so the test stops here if they match.
    ASSERT_NE(keptId, removedId);

    log_.Info("before");
    log_.RemoveSink(removedId);
    log_.Info("after");

    EXPECT_EQ(removed, (std::vector<std::string>{"info: before"}));
    EXPECT_EQ(kept, (std::vector<std::string>{"info: before", "info: after"}));
}

TEST_F(LogTest, SinkMayRemoveItselfWhileALineIsWritten) {
    std::vector<std::string> selfRemoving;
    std::vector<std::string> other;
    // The id is known only once AddSink returns. The lambda captures the variable by reference and
    // reads it when a line arrives, by which time it has been assigned.
    int selfId = 0;
    selfId = log_.AddSink([&](const LogLine& line) {
        selfRemoving.push_back(line.text);
        // Removes the sink while "one" is still being delivered. The sink added after it must
        // receive "one" all the same, so the removal may not disturb the delivery under way.
        log_.RemoveSink(selfId);
    });
    log_.AddSink(Collect(other));

    log_.Info("one");
    log_.Info("two");

    EXPECT_EQ(selfRemoving, (std::vector<std::string>{"one"}));
    EXPECT_EQ(other, (std::vector<std::string>{"info: one", "info: two"}));
}

TEST_F(LogTest, EmptySinkIsIgnored) {
    log_.AddSink(LogSink{});
    EXPECT_NO_THROW(log_.Error("nobody listens"));
}

TEST_F(LogTest, StderrSinkPrefixesEachLineWithItsLevel) {
    log_.AddSink(StderrSink());
    ::testing::internal::CaptureStderr();
    log_.Info("started");
    log_.Error("no audio device");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] started\n[error] no audio device\n");
}

TEST_F(LogTest, FileSinkAppendsPlainLinesFlushedAsTheyAreWritten) {
    const testutil::TempDir dir;
    const std::string path = dir.File("game.log");
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the sink opens the file. It must survive, which shows that the sink appends.
    std::ofstream(path) << "from the last run\n";

    log_.AddSink(FileSink(path));
    log_.Info("started");
    log_.Error("no audio device");

    // Read while the sink still holds the file open: each line must already be on disk.
    EXPECT_EQ(ReadFile(path), "from the last run\nstarted\nno audio device\n");
}

TEST_F(LogTest, FileSinkIsEmptyWhenTheFileCannotBeOpened) {
    const testutil::TempDir dir;
    // The parent folder does not exist, so the open fails and the returned sink tests false, the
    // kind of sink that EmptySinkIsIgnored shows a Log accepts.
    EXPECT_FALSE(FileSink(dir.File("no-such-folder/game.log")));
}

}  // namespace
}  // namespace engine
