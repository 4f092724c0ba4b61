#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

inline constexpr int kSynthRate = 44100;  // samples a second

// One note: when it starts and how long it rings (seconds), its pitch (Hz) and loudness (0..1).
struct SynthNote {
    float start, length, frequency, volume;
};

// A clip of `seconds` summing, for each note, a fundamental with its second and third harmonics
// (weights 1, 0.35, 0.12) under a 4 ms attack and an exponential fall of e^-decay over the note.
engine::AudioClipPtr SynthesizeNotes(const char* name, float seconds, const std::vector<SynthNote>& notes, float decay);

// The game's sounds, synthesised at start so no audio files need shipping.
engine::AudioClipPtr MakeLandingTick();  // a ring lands: a short wooden tick
engine::AudioClipPtr MakeSoftTone();     // a soft bell
engine::AudioClipPtr MakeVictoryJingle(); // a rising arpeggio
engine::AudioClipPtr MakeLiftSwish();     // rings lifted: two quick rising notes
engine::AudioClipPtr MakeRefusedBump();   // a move refused (the wobble): a low falling double bump
engine::AudioClipPtr MakeButtonClick();   // a button pressed: a short bright click

}  // namespace game
