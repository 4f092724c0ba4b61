// The game's thread plays clips while SDL's audio thread mixes them: run under ThreadSanitizer (as
// "threads." in the tsan preset) this shows whether the two share anything unguarded.
#include "platform/desktop/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace {

TEST(SdlAudioThreads, ClipsPlayedAndPausedWhileTheAudioThreadMixes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real audio thread, no sound system needed
    engine::Log log;
    {
        platform::desktop::SdlAudioDevice audio(log);
        if (!audio.Open()) {
            unsetenv("SDL_AUDIODRIVER");
            GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here";
        }
        engine::AudioClip clip;
        clip.samples.assign(4410, 1000);  // a tenth of a second
        const int rounds = 200;
        for (int i = 0; i < rounds; ++i) {
            audio.Play(clip, static_cast<uint64_t>(i % 5) + 1);
            if (i % 50 == 25) audio.SetPaused(true);
            if (i % 50 == 30) audio.SetPaused(false);
            SDL_Delay(1);
        }
        EXPECT_GT(audio.playCount(), rounds / 2) << "clips are played, apart from the paused stretches";
        EXPECT_LT(audio.playCount(), rounds);
    }
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
