#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/desktop/audio/VoiceMixer.h"

namespace engine {
class Log;
}

namespace platform::desktop {

// Plays the game's clips through SDL's own audio device, mixed by a VoiceMixer: each audio source
// plays one sound at a time, so a new sound on a source cuts off only that source's previous one.
// Clips given as samples are converted once to the device's format and kept; clips given by path
// are loaded from the WAV file.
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
    bool OpenDevice(std::string& why);
    VoiceMixer::Pcm PcmFor(const engine::AudioClip& clip);
    VoiceMixer::Pcm LoadWav(const std::string& path);
    // Clips are told apart by content, not by address.
    static std::string KeyOf(const engine::AudioClip& clip);
    static void Fill(void* self, uint8_t* stream, int bytes);

    engine::Log& log_;
    uint32_t device_ = 0;
    bool open_ = false;
    bool paused_ = false;
    int rate_ = 44100;
    int deviceChannels_ = 2;
    VoiceMixer mixer_{kChannels};
    std::map<std::string, VoiceMixer::Pcm> pcm_;
    int plays_ = 0;
};

}  // namespace platform::desktop
