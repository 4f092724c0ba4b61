#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A short sound: mono 16-bit samples at `sampleRate`, or a file the audio backend loads by `path`.
struct AudioClip {
    std::string name;
    std::string path;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Where sounds go: a speaker, or a recorder in headless runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays `clip` on the channel `channel` (one channel per audio source), cutting off what that
    // channel was playing.
    virtual void Play(const AudioClip& clip, uint64_t channel) = 0;
    // Pauses every channel (the app went to the background) or lets them play on where they were.
    virtual void SetPaused(bool paused) { (void)paused; }
};

}  // namespace engine
