#pragma once
#include "engine/audio/AudioClip.h"

namespace game {

// The game's sounds, synthesised at start so no audio files need shipping.
engine::AudioClipPtr MakeLandingTick();  // a ring lands: a short wooden tick
engine::AudioClipPtr MakeSoftTone();     // a soft bell
engine::AudioClipPtr MakeVictoryJingle(); // a rising arpeggio
engine::AudioClipPtr MakeLiftSwish();     // rings lifted: two quick rising notes
engine::AudioClipPtr MakeRefusedBump();   // a move refused (the wobble): a low falling double bump
engine::AudioClipPtr MakeButtonClick();   // a button pressed: a short bright click

}  // namespace game
