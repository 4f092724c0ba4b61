#include "game/scene/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
}  // namespace

// Each partial is sin(k x) of the note's phase x, found from sin x and cos x; the phase turns by one
// fixed rotation per sample and the decay is one fixed factor per sample. In double precision that
// stays within a hair of sin() and exp() of the sample's time over any clip length, at a small share
// of their cost (the clips are made while the game starts).
engine::AudioClipPtr SynthesizeNotes(const char* name, float seconds, const std::vector<SynthNote>& notes, float decay) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthRate;
    std::vector<float> mix(static_cast<size_t>(seconds * kSynthRate), 0.0f);
    for (const SynthNote& n : notes) {
        const int first = static_cast<int>(n.start * kSynthRate);
        const int count = std::min(static_cast<int>(n.length * kSynthRate), static_cast<int>(mix.size()) - first);
        const double step = kTau * n.frequency / kSynthRate;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const double fall = std::exp(-static_cast<double>(decay) / n.length / kSynthRate);
        double c = 1, s = 0, env = 1;
        for (int i = 0; i < count; ++i) {
            const double attack = std::min(1.0, i / (0.004 * kSynthRate));
            const double partials = s + 0.35 * (2 * s * c) + 0.12 * (s * (3 - 4 * s * s));
            mix[static_cast<size_t>(first + i)] += static_cast<float>(n.volume * attack * env * partials);
            const double nextCos = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = nextCos;
            env *= fall;
        }
    }
    clip->samples.reserve(mix.size());
    for (float v : mix) clip->samples.push_back(static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
    return clip;
}


engine::AudioClipPtr MakeLandingTick() { return SynthesizeNotes("land", 0.09f, {{0, 0.09f, 880, 0.5f}, {0, 0.05f, 1760, 0.2f}}, 6); }

engine::AudioClipPtr MakeSoftTone() { return SynthesizeNotes("soft", 0.3f, {{0, 0.3f, 660, 0.35f}}, 4); }

engine::AudioClipPtr MakeVictoryJingle() {
    return SynthesizeNotes("victory", 1.3f,
                  {{0.0f, 0.35f, 523.25f, 0.35f}, {0.12f, 0.35f, 659.25f, 0.35f}, {0.24f, 0.35f, 783.99f, 0.35f},
                   {0.38f, 0.9f, 1046.5f, 0.4f}, {0.38f, 0.9f, 783.99f, 0.2f}},
                  3);
}

engine::AudioClipPtr MakeLiftSwish() {
    return SynthesizeNotes("lift", 0.16f, {{0, 0.08f, 523.25f, 0.22f}, {0.05f, 0.11f, 783.99f, 0.2f}}, 5);
}

engine::AudioClipPtr MakeRefusedBump() {
    return SynthesizeNotes("refused", 0.26f, {{0, 0.12f, 196, 0.45f}, {0.11f, 0.15f, 147, 0.4f}}, 5);
}

engine::AudioClipPtr MakeButtonClick() { return SynthesizeNotes("button", 0.05f, {{0, 0.05f, 1320, 0.2f}}, 9); }

}  // namespace game
