#include "game/scene/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game {

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Note {
    float start, length, frequency, volume;
};

// Sums decaying sine partials for each note.
engine::AudioClipPtr Render(const char* name, float seconds, const std::vector<Note>& notes, float decay) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    std::vector<float> mix(static_cast<size_t>(seconds * kRate), 0.0f);
    for (const Note& n : notes) {
        const int first = static_cast<int>(n.start * kRate);
        const int count = static_cast<int>(n.length * kRate);
        for (int i = 0; i < count && first + i < static_cast<int>(mix.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float attack = std::min(1.0f, t / 0.004f);
            const float env = attack * std::exp(-t * decay / n.length);
            const float s = std::sin(kTau * n.frequency * t) + 0.35f * std::sin(kTau * n.frequency * 2 * t) +
                            0.12f * std::sin(kTau * n.frequency * 3 * t);
            mix[static_cast<size_t>(first + i)] += n.volume * env * s;
        }
    }
    clip->samples.reserve(mix.size());
    for (float v : mix) clip->samples.push_back(static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
    return clip;
}
}  // namespace

engine::AudioClipPtr MakeLandingTick() { return Render("land", 0.09f, {{0, 0.09f, 880, 0.5f}, {0, 0.05f, 1760, 0.2f}}, 6); }

engine::AudioClipPtr MakeSoftTone() { return Render("soft", 0.3f, {{0, 0.3f, 660, 0.35f}}, 4); }

engine::AudioClipPtr MakeVictoryJingle() {
    return Render("victory", 1.3f,
                  {{0.0f, 0.35f, 523.25f, 0.35f}, {0.12f, 0.35f, 659.25f, 0.35f}, {0.24f, 0.35f, 783.99f, 0.35f},
                   {0.38f, 0.9f, 1046.5f, 0.4f}, {0.38f, 0.9f, 783.99f, 0.2f}},
                  3);
}

engine::AudioClipPtr MakeLiftSwish() {
    return Render("lift", 0.16f, {{0, 0.08f, 523.25f, 0.22f}, {0.05f, 0.11f, 783.99f, 0.2f}}, 5);
}

engine::AudioClipPtr MakeRefusedBump() {
    return Render("refused", 0.26f, {{0, 0.12f, 196, 0.45f}, {0.11f, 0.15f, 147, 0.4f}}, 5);
}

engine::AudioClipPtr MakeButtonClick() { return Render("button", 0.05f, {{0, 0.05f, 1320, 0.2f}}, 9); }

}  // namespace game
