// A host that floods the game's callback queue: the game keeps a bounded queue, plays on, and
// says so in one line.
#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::StepRun;

namespace {

TEST(HostFloodScenario, MegabyteAnswersInALoopAreDroppedBeyondTheBoundWithOneLine) {
    const LevelFixture levels(LevelFixture::Repeat(3));
    StepRun run;
    ASSERT_TRUE(run.Run(levels.Play()));
    engine::HostCallbackQueue& inbox = run.runner().core().hostInbox();
    const std::string megabyte(size_t{1} << 20, 'x');
    size_t kept = 0;
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 20; ++i) kept += inbox.Post({"GamePanel", "VideoCallback", megabyte});
        ASSERT_TRUE(run.Run("frames 1\n"));
    }
    EXPECT_LE(kept, 12u) << "at most four megabytes a frame";
    ASSERT_TRUE(run.Run(LevelFixture::kWin + std::string("advance 4\ndump\n")));
    const auto r = run.Result();
    size_t lines = 0;
    for (const auto& e : r.Events("log"))
        lines += e["text"].get<std::string>().rfind("Host callbacks dropped: ", 0) == 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(r.Dump()["level"], 2) << "the game played on";
}

}  // namespace
