// The one presenter every shell draws through: it draws a frame only when its picture changed or it
// was told the last drawing no longer counts, draws a frame whatever it shows with its interface
// painted while the board is drawn, and after a lost context draws the same picture again.
#include "platform/gl/FramePresenter.h"

#include <future>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "platform/desktop/tests/FrameDifference.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/files/FolderFiles.h"

namespace platform::desktop {
namespace {

constexpr glm::ivec2 kSize{270, 480};

// The game's frames, counting how each was asked for.
class CountingSource : public engine::FrameSource {
public:
    explicit CountingSource(engine::FrameSource& inner) : inner_(inner) {}
    const engine::FrameDescription& Describe(glm::ivec2 pixels) override {
        ++described;
        return inner_.Describe(pixels);
    }
    std::future<void> DescribeBoardFirst(glm::ivec2 pixels) override {
        ++boardFirst;
        return inner_.DescribeBoardFirst(pixels);
    }
    const engine::FrameDescription& last() const override { return inner_.last(); }
    int described = 0, boardFirst = 0;

private:
    engine::FrameSource& inner_;
};

TEST(FramePresenterTest, DrawsOnlyWhatChangedAndTheSamePictureAfterALostContext) {
    std::string error;
    auto context = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
    std::ostringstream trace;
    runner::ScenarioRunner run(TestRunOptions(), trace);
    std::istringstream script(TestBoardScript("start\nadvance 0.5\nclick startBtn\nadvance 3\n"));
    ASSERT_EQ(run.Run(script), 0) << trace.str();
    const platform::FolderFiles assets{RINGPOUR_ASSET_DIR};
    ASSERT_TRUE(run.core().frames().OpenFont(assets, error)) << error;
    CountingSource source(run.core().frames());

    gl::FramePresenter presenter({});
    ASSERT_TRUE(presenter.Build(gl::GlslDialect::Core33, error)) << error;
    struct Step {
        const char* what;
        std::function<void()> before;
        glm::ivec2 size;
        bool drawn, boardFirst;
    };
    const Step steps[] = {
        {"the first frame", [] {}, kSize, true, true},
        {"the same picture again", [] {}, kSize, false, false},
        {"told the window changed", [&] { presenter.Invalidate(); }, kSize, true, true},
        {"another size", [] {}, kSize / 2, true, false},
        {"back at the first size", [] {}, kSize, true, false},
        {"unchanged once more", [] {}, kSize, false, false},
    };
    gl::RgbaImage shown;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.before();
        const int boardFirstBefore = source.boardFirst;
        const long long drawnBefore = presenter.framesDrawn();
        EXPECT_EQ(presenter.Draw(source, s.size), s.drawn);
        EXPECT_EQ(presenter.framesDrawn(), drawnBefore + (s.drawn ? 1 : 0));
        EXPECT_EQ(source.boardFirst > boardFirstBefore, s.boardFirst);
        if (s.drawn) shown = presenter.ReadImage();
    }
    ASSERT_EQ(shown.size, kSize);

    // The context's objects go; nothing is drawn until they are made again, and then the whole
    // frame is drawn, the same picture as before.
    presenter.Release();
    EXPECT_FALSE(presenter.Draw(source, kSize));
    ASSERT_TRUE(presenter.Restore(error)) << error;
    const int boardFirstBefore = source.boardFirst;
    EXPECT_TRUE(presenter.Draw(source, kSize));
    EXPECT_GT(source.boardFirst, boardFirstBefore);
    const Difference same = Compare(presenter.ReadImage(), shown);
    EXPECT_EQ(same.mean, 0) << "pixels off " << same.outliers;
}

}  // namespace
}  // namespace platform::desktop
