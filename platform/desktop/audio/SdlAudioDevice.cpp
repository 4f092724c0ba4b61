/*
 * Turns each clip into 16-bit samples at the device's rate and channel count, keeps the result by
 * content, and hands it to the mixer, which SDL's audio thread drains through the callback. Open
 * has to succeed first: Play does nothing before it, and conversion relies on the rate and channel
 * count that opening stores. Both threads use the mixer, so Play takes the device lock around it.
 */
#include "platform/desktop/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace platform::desktop {

namespace {

// ALSA without any sound card writes a screenful of its own errors to stderr when opened; a machine
// without cards has no ALSA device to find anyway.
bool AlsaHasCards() {
    // A missing or empty list counts as no cards, just like a first line that says so.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

}  // namespace

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes and the mixer counts samples: 4096 bytes are 2048 samples, or 1024 stereo
    // frames.
    device->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

// Opens a device on the first audio driver that works; SDL's stand-ins (silence, a file) do not count
// unless SDL_AUDIODRIVER names one.
bool SdlAudioDevice::OpenDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = this;
    auto open = [&] {
        // Only the rate and channel count may differ from the request; SDL converts the sample
        // format itself, so Fill can treat the stream as int16_t.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) return false;
        rate_ = have.freq;
        deviceChannels_ = have.channels;
        return true;
    };
    if (std::getenv("SDL_AUDIODRIVER")) {
        if (open()) return true;
        why = SDL_GetError();
        return false;
    }
    why = "no audio driver";
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string driver = SDL_GetAudioDriver(i);
        if (driver == "dummy" || driver == "disk" || (driver == "alsa" && !AlsaHasCards())) continue;
        // SDL_AudioInit replaces whichever driver is current, so each candidate starts afresh.
        if (SDL_AudioInit(driver.c_str()) != 0) continue;
        if (open()) return true;
        why = driver + ": " + SDL_GetError();
        SDL_AudioQuit();
    }
    return false;
}

bool SdlAudioDevice::Open() {
    if (open_) return true;
    std::string why;
    if (!OpenDevice(why)) {
        log_.Info("No audio device (" + why + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    // SDL opens a device paused, so this call starts the callback, unless SetPaused(true) came
    // before Open.
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (open_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    // Closing ends the callback before the members are destroyed, so Fill cannot reach a dead
    // mixer_.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::KeyOf(const engine::AudioClip& clip) {
    if (!clip.path.empty()) return "file:" + clip.path;
    // FNV-1a over the samples: clips made alike share one buffer, different clips never do.
    uint64_t hash = 1469598103934665603ull;
    for (int16_t s : clip.samples) {
        // The cast keeps a negative sample to 16 bits: -1 goes in as 65535, not sign-extended to
        // 64 bits.
        hash ^= static_cast<uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return clip.name + "/" + std::to_string(clip.sampleRate) + "/" + std::to_string(clip.samples.size()) + "/" +
           std::to_string(hash);
}

VoiceMixer::Pcm SdlAudioDevice::LoadWav(const std::string& path) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
        log_.Error("Cannot load the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    VoiceMixer::Pcm pcm;
    // Zero means no conversion is needed and a negative value means failure, so zero has to pass
    // too.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(deviceChannels_), rate_) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<uint8_t> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::copy(data, data + length, buffer.begin());
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            const auto* samples = reinterpret_cast<const int16_t*>(buffer.data());
            pcm = std::make_shared<const std::vector<int16_t>>(samples, samples + cvt.len_cvt / 2);
        }
    }
    if (!pcm) log_.Error("Cannot convert the sound " + path + ": " + SDL_GetError());
    SDL_FreeWAV(data);
    return pcm;
}

VoiceMixer::Pcm SdlAudioDevice::PcmFor(const engine::AudioClip& clip) {
    const std::string key = KeyOf(clip);
    if (auto it = pcm_.find(key); it != pcm_.end()) return it->second;
    VoiceMixer::Pcm pcm;
    if (!clip.path.empty()) {
        pcm = LoadWav(clip.path);
    } else if (!clip.samples.empty() && clip.sampleRate > 0) {
        // Mono samples at the clip's rate, resampled (linearly) to the device's rate and channels.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        // The last frame falls on or before the last sample. Samples 0, 100, 200 at 22050 Hz for a
        // 44100 Hz device give step 0.5 and floor(2 / 0.5) + 1 = 5 frames: 0, 50, 100, 150, 200.
        const size_t frames = static_cast<size_t>(std::floor(static_cast<double>(clip.samples.size() - 1) / step)) + 1;
        std::vector<int16_t> out(frames * static_cast<size_t>(deviceChannels_));
        for (size_t f = 0; f < frames; ++f) {
            const double at = static_cast<double>(f) * step;
            const size_t i = static_cast<size_t>(at);
            const double frac = at - static_cast<double>(i);
            const double a = clip.samples[i], b = clip.samples[std::min(i + 1, clip.samples.size() - 1)];
            const auto v = static_cast<int16_t>(std::lround(a + (b - a) * frac));
            for (int c = 0; c < deviceChannels_; ++c) out[f * static_cast<size_t>(deviceChannels_) + static_cast<size_t>(c)] = v;
        }
        pcm = std::make_shared<const std::vector<int16_t>>(std::move(out));
    }
    // A null result is kept as well, so a file that failed to load is neither retried nor logged
    // again.
    pcm_.emplace(key, pcm);
    return pcm;
}

void SdlAudioDevice::Play(const engine::AudioClip& clip, uint64_t source) {
    if (!open_ || paused_) return;
    // Loading and converting happen before the lock is taken, so they do not hold up the audio
    // thread.
    VoiceMixer::Pcm pcm = PcmFor(clip);
    if (!pcm) return;
    SDL_LockAudioDevice(device_);
    mixer_.Start(source, std::move(pcm));
    SDL_UnlockAudioDevice(device_);
    ++plays_;
}

}  // namespace platform::desktop
