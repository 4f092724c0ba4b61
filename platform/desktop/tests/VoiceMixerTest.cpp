// The desktop mixer: sounds of different sources play together, a source's new sound cuts off its
// old one, the oldest sound gives way when every voice is taken, and loud sums clip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/desktop/audio/VoiceMixer.h"

namespace platform::desktop {
namespace {

// Puts the samples in a shared read-only buffer, so a sound can outlive the caller's own hold on
// it.
VoiceMixer::Pcm Sound(std::vector<int16_t> samples) { return std::make_shared<const std::vector<int16_t>>(std::move(samples)); }

std::vector<int16_t> Mix(VoiceMixer& mixer, size_t count) {
    // A mixer that added to the buffer instead of overwriting it would give 99 where the silence
    // case expects 0.
    std::vector<int16_t> out(count, 99);  // whatever the device buffer held before
    mixer.Mix(out.data(), out.size());
    return out;
}

TEST(VoiceMixer, MixesSourcesCutsOffAndClips) {
    struct Start {
        uint64_t source;
        std::vector<int16_t> samples;
    };
    // first4 and next4 come from two calls in a row on one mixer, and playingAfter is read after
    // both: nine samples less eight mixed leave one, so the long sound still counts as playing.
    // With two voices, source 3 takes the place of source 1, leaving 10 + 1 = 11. In the loud case
    // 30000 + 30000 is held at 32767 instead of wrapping.
    struct Case {
        const char* name;
        int voices;
        std::vector<Start> starts;
        std::vector<int16_t> first4, next4;
        int playingAfter;
    };
    const Case cases[] = {
        {"silence", 4, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {"one sound, then silence", 4, {{1, {10, 20, 30}}}, {10, 20, 30, 0}, {0, 0, 0, 0}, 0},
        {"two sources add up", 4, {{1, {10, 10, 10, 10, 10}}, {2, {1, 2}}}, {11, 12, 10, 10}, {10, 0, 0, 0}, 0},
        {"a source's new sound cuts off its old one", 4, {{1, {10, 10, 10, 10}}, {1, {5, 5}}}, {5, 5, 0, 0}, {0, 0, 0, 0}, 0},
        {"the oldest gives way when all voices play", 2,
         {{1, {100, 100, 100, 100}}, {2, {10, 10, 10, 10}}, {3, {1, 1, 1, 1}}}, {11, 11, 11, 11}, {0, 0, 0, 0}, 0},
        {"loud sums clip", 4, {{1, {30000, -30000}}, {2, {30000, -30000}}}, {32767, -32768, 0, 0}, {0, 0, 0, 0}, 0},
        {"a long sound goes on across calls", 4, {{1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}}, {1, 2, 3, 4}, {5, 6, 7, 8}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMixer mixer(c.voices);
        for (const Start& s : c.starts) mixer.Start(s.source, Sound(s.samples));
        EXPECT_EQ(Mix(mixer, 4), c.first4);
        EXPECT_EQ(Mix(mixer, 4), c.next4);
        EXPECT_EQ(mixer.playing(), c.playingAfter);
    }
}

TEST(VoiceMixer, StopAllSilencesAndEmptySoundsAreIgnored) {
    VoiceMixer mixer(4);
    mixer.Start(1, Sound({}));
    mixer.Start(2, nullptr);
    // Counted before any mixing, so it shows that neither start took a voice, not that a sound ran
    // out.
    EXPECT_EQ(mixer.playing(), 0);
    mixer.Start(1, Sound({7, 7, 7}));
    mixer.StopAll();
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
}

}  // namespace
}  // namespace platform::desktop
