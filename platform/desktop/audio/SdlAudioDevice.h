#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {
class Log;
}

namespace platform::desktop {

// Plays the game's clips through SDL2_mixer. Each audio source gets a mixer channel of its own, so a
// new sound on a source cuts off only that source's previous one. Clips given as samples are
// converted once to the device's format and kept; clips given by path are loaded from the file.
// Without an audio device the game plays silently after one log line. The device opens on Open(),
// which the game calls once its first frame is up (opening a sound server takes a while); sounds
// asked for before then are not played.
class SdlAudioDevice : public engine::AudioDevice {
public:
    explicit SdlAudioDevice(engine::Log& log) : log_(log) {}
    // Opens the first working audio device; false (after one log line) when there is none.
    bool Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() const { return open_; }
    void Play(const engine::AudioClip& clip, uint64_t channel) override;
    // Paused, every channel holds where it was and new sounds are not started.
    void SetPaused(bool paused) override;
    int playCount() const { return plays_; }

    static constexpr int kChannels = 16;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    int MixerChannelFor(uint64_t source);
    // Clips are told apart by content, not by address.
    static std::string KeyOf(const engine::AudioClip& clip);

    engine::Log& log_;
    bool open_ = false;
    bool paused_ = false;
    int rate_ = 44100;
    int deviceChannels_ = 2;
    std::map<std::string, Chunk> chunks_;
    std::map<std::string, std::vector<uint8_t>> buffers_;  // PCM behind each sample-made chunk
    std::map<uint64_t, int> sourceChannels_;
    std::vector<uint64_t> channelOwners_;
    int nextChannel_ = 0;
    int plays_ = 0;
};

}  // namespace platform::desktop
