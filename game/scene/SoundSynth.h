#pragma once
#include "engine/audio/AudioClip.h"

namespace game {

// The game's three sounds, synthesised at start so no audio files need shipping.
engine::AudioClipPtr MakeLandingTick();  // a ring lands: a short wooden tick
engine::AudioClipPtr MakeSoftTone();     // a soft bell
engine::AudioClipPtr MakeVictoryJingle(); // a rising arpeggio

}  // namespace game
