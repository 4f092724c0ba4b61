// The synthesiser steps each note's phase and decay sample by sample; over a whole clip that must
// still be the sum of decaying partials at every sample's own time, with nothing drifting.
#include "game/scene/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using game::SynthNote;

// The clip straight from its definition, sample by sample.
std::vector<int16_t> Expected(float seconds, const std::vector<SynthNote>& notes, float decay) {
    const double tau = 2 * std::numbers::pi;
    // The product is cut to a whole number of samples, and the size check in the test expects the
    // synthesiser to cut it the same way.
    std::vector<double> mix(static_cast<size_t>(seconds * game::kSynthRate), 0.0);
    for (const SynthNote& n : notes) {
        const int first = static_cast<int>(n.start * game::kSynthRate);
        const int count = static_cast<int>(n.length * game::kSynthRate);
        // The second bound drops whatever runs past the end of the clip. In the 0.1 s case a 0.3 s
        // note starts at 0.05 s, so about 0.05 s of it is mixed in.
        for (int i = 0; i < count && first + i < static_cast<int>(mix.size()); ++i) {
            // The time comes from the index each time instead of being added up, so rounding
            // errors cannot accumulate in the reference.
            const double t = static_cast<double>(i) / game::kSynthRate;
            const double x = tau * n.frequency * t;
            // The note fades in linearly over its first 4 ms (factor 0.5 at 2 ms). The decay is
            // scaled by the note's length: at its end the factor is exp(-decay), about 0.135 for a
            // decay of 2.
            const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay / n.length);
            mix[static_cast<size_t>(first + i)] +=
                n.volume * env * (std::sin(x) + 0.35 * std::sin(2 * x) + 0.12 * std::sin(3 * x));
        }
    }
    std::vector<int16_t> samples;
    // The sum of overlapping notes can pass 1, and a double outside the range of int16_t has no
    // defined conversion, so the clamp must come before the cast.
    for (double v : mix) samples.push_back(static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32000.0));
    return samples;
}

TEST(SoundSynthTest, EverySampleIsTheSumOfDecayingPartialsAtItsTime) {
    struct Case {
        const char* name;
        float seconds;
        std::vector<SynthNote> notes;
        float decay;
    } const cases[] = {
        {"one long high note (drift would show at its end)", 3.0f, {{0, 3.0f, 1975.5f, 0.4f}}, 2},
        {"overlapping chord", 1.3f, {{0, 0.35f, 523.25f, 0.35f}, {0.12f, 0.35f, 659.25f, 0.35f}, {0.38f, 0.9f, 1046.5f, 0.4f}}, 3},
        {"a note cut off by the clip's end", 0.1f, {{0.05f, 0.3f, 440, 0.5f}}, 4},
        {"loud enough to clip", 0.2f, {{0, 0.2f, 220, 0.8f}, {0, 0.2f, 220, 0.8f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::AudioClipPtr clip = game::SynthesizeNotes("test", c.seconds, c.notes, c.decay);
        EXPECT_EQ(clip->sampleRate, game::kSynthRate);
        const std::vector<int16_t> expected = Expected(c.seconds, c.notes, c.decay);
        // Stops the case here on a mismatch, because the loop below indexes both vectors with one
        // counter.
        ASSERT_EQ(clip->samples.size(), expected.size());
        int worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const int apart = std::abs(clip->samples[i] - expected[i]);
            if (apart > worst) worst = apart, at = i;
        }
        // One step of tolerance: the cast truncates, so a tiny difference around a whole number
        // lands on neighbouring values.
        EXPECT_LE(worst, 1) << "sample " << at << " of " << expected.size();
    }
}

}  // namespace
