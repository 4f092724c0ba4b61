#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

namespace platform::web {

// Plays the game's clips through Web Audio. Browsers let a page make sound only after the player
// has touched it, so the audio context starts on the first tap, click or key; sounds asked for
// before then are skipped. Each audio source is a channel of its own: a new sound on a source cuts
// off that source's previous one. Clips are handed to the page once, by content. Paused (the game in
// the background), or held by the page (see ringpour_audio_init), the context itself is suspended,
// so the page keeps no running audio session.
class WebAudioDevice : public engine::AudioDevice {
public:
    WebAudioDevice();
    void Play(const engine::AudioClip& clip, uint64_t channel) override;
    void SetPaused(bool paused) override;

private:
    int ClipId(const engine::AudioClip& clip);
    std::map<std::string, int> ids_;
};

}  // namespace platform::web
