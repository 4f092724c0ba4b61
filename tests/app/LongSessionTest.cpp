// A long session must not pile up: after many wins (a third of them at the pulsing x5 multiplier)
// the scene holds as many tweens, timed sequences and objects as after the first few, and the heap
// does not grow.
#include <gtest/gtest.h>

#include <malloc.h>

#include <sstream>
#include <vector>

#include "app/runner/DemoPlayer.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "tests/app/LevelFixture.h"
#include "engine/scene/Scene.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RINGPOUR_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RINGPOUR_ASAN 1
#endif
#ifdef RINGPOUR_ASAN
// The sanitizer's own count of live heap bytes (its allocator replaces malloc's statistics).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t HeapInUse() {
#ifdef RINGPOUR_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Sample {
    int tweens, shownTweens, sequences, objects;
    size_t heap;
};

TEST(LongSession, WinsLeaveNoTweensObjectsOrMemoryBehind) {
    constexpr int kWarmUp = 125;  // once through the level list: first showings fill caches
    constexpr int kLevels = 250;  // and once more
    std::vector<Sample> samples;
    runner::DemoPlayer::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.levels = kLevels;
    options.afterLevel = [&](engine::Scene& scene) {
        samples.push_back({scene.tweens().ActiveCount(), scene.tweens().ShownCount(), scene.coroutines().RunningCount(),
                           scene.ObjectCount(), HeapInUse()});
    };
    std::ostringstream out;
    ASSERT_EQ(runner::DemoPlayer(options).Play(out), 0) << out.str().substr(out.str().size() > 2000 ? out.str().size() - 2000 : 0);
    ASSERT_EQ(samples.size(), static_cast<size_t>(kLevels));

    const Sample& settled = samples[kWarmUp - 1];
    int mostTweens = 0, mostShown = 0, mostSequences = 0;
    for (size_t i = kWarmUp; i < samples.size(); ++i) {
        mostTweens = std::max(mostTweens, samples[i].tweens);
        mostShown = std::max(mostShown, samples[i].shownTweens);
        mostSequences = std::max(mostSequences, samples[i].sequences);
    }
    // A few finite ones may still be running (a guide's pulse, the progress bar's fill); none piles up.
    EXPECT_LE(mostTweens, 3) << "tweens pile up over wins";
    EXPECT_LE(mostShown, 2) << "tweens keep the window busy after the victory screen closed";
    EXPECT_LE(mostSequences, settled.sequences + 2) << "timed sequences pile up over wins";
    // Boards differ in size, so compare with the largest board seen while warming up.
    int warmObjects = 0;
    for (int i = 0; i < kWarmUp; ++i) warmObjects = std::max(warmObjects, samples[static_cast<size_t>(i)].objects);
    for (size_t i = kWarmUp; i < samples.size(); ++i) EXPECT_LE(samples[i].objects, warmObjects + 60) << "level " << i + 1;
    // Well under a kibibyte a level once warm (the figure itself is measured by the soak benchmark).
    const double perLevel = (static_cast<double>(samples.back().heap) - static_cast<double>(settled.heap)) / (kLevels - kWarmUp);
    EXPECT_LT(perLevel, 1024.0) << "heap grows by " << perLevel << " bytes a level";
}

// A level won again before the last one's celebration has ended (the next board solved while the
// confetti still flies): each celebration clears away the effects it made itself.
TEST(LongSession, OverlappingCelebrationsLeaveNoEffectsBehind) {
    using testing_runner::LevelFixture;
    const LevelFixture levels(LevelFixture::Repeat(4, 50, 0));
    std::ostringstream trace;
    runner::ScenarioRunner::Options o;
    o.assetDir = RINGPOUR_ASSET_DIR;
    runner::ScenarioRunner r(o, trace);
    std::istringstream script(levels.Play());
    ASSERT_EQ(r.Run(script), 0);
    game::GameManager* gm = game::GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    gm->StartCoroutine(gm->LoadEffects());
    r.Advance(1.2);  // the first celebration's effects are up
    gm->CreateTemp(-1);
    gm->VictoryContinueAction();
    gm->StartCoroutine(gm->LoadEffects());  // the next win, 4 s before the first one's effects go
    r.Advance(2.2);
    auto celebrations = [&] {
        int n = 0;
        r.session().scene().ForEachObject([&](engine::GameObject& object) { n += object.name() == "Celebration"; });
        return n;
    };
    EXPECT_EQ(celebrations(), 6) << "both celebrations' effects fly";
    r.Advance(12);
    EXPECT_EQ(celebrations(), 0);
}

}  // namespace
