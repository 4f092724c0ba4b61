#include "platform/desktop/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace platform::desktop {

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

namespace {

// ALSA without any sound card writes a screenful of its own errors to stderr when opened; a machine
// without cards has no ALSA device to find anyway.
bool AlsaHasCards() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Opens the mixer on the first audio driver that works; SDL's stand-ins (silence, a file) do not count.
bool OpenMixer(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (std::getenv("SDL_AUDIODRIVER")) {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
        why = Mix_GetError();
        return false;
    }
    why = "no audio driver";
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string driver = SDL_GetAudioDriver(i);
        if (driver == "dummy" || driver == "disk" || (driver == "alsa" && !AlsaHasCards())) continue;
        if (SDL_AudioInit(driver.c_str()) != 0) continue;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
        why = driver + ": " + Mix_GetError();
        SDL_AudioQuit();
    }
    return false;
}

}  // namespace

bool SdlAudioDevice::Open() {
    if (open_) return true;
    std::string why;
    if (!OpenMixer(why)) {
        log_.Info("No audio device (" + why + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &deviceChannels_);
    Mix_AllocateChannels(kChannels);
    channelOwners_.assign(kChannels, 0);
    open_ = true;
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::KeyOf(const engine::AudioClip& clip) {
    if (!clip.path.empty()) return "file:" + clip.path;
    // FNV-1a over the samples: clips made alike share one chunk, different clips never do.
    uint64_t hash = 1469598103934665603ull;
    for (int16_t s : clip.samples) {
        hash ^= static_cast<uint16_t>(s);
        hash *= 1099511628211ull;
    }
    return clip.name + "/" + std::to_string(clip.sampleRate) + "/" + std::to_string(clip.samples.size()) + "/" +
           std::to_string(hash);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const engine::AudioClip& clip) {
    const std::string key = KeyOf(clip);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = nullptr;
    if (!clip.path.empty()) {
        chunk = Mix_LoadWAV(clip.path.c_str());
        if (!chunk) log_.Error("Cannot load the sound " + clip.path + ": " + Mix_GetError());
    } else if (!clip.samples.empty() && clip.sampleRate > 0) {
        // Mono samples at the clip's rate, resampled (linearly) to the device's rate and channels.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        const size_t frames = static_cast<size_t>(std::floor(static_cast<double>(clip.samples.size() - 1) / step)) + 1;
        std::vector<uint8_t>& pcm = buffers_[key];
        pcm.resize(frames * deviceChannels_ * sizeof(int16_t));
        auto* out = reinterpret_cast<int16_t*>(pcm.data());
        for (size_t f = 0; f < frames; ++f) {
            const double at = static_cast<double>(f) * step;
            const size_t i = static_cast<size_t>(at);
            const double frac = at - static_cast<double>(i);
            const double a = clip.samples[i], b = clip.samples[std::min(i + 1, clip.samples.size() - 1)];
            const auto v = static_cast<int16_t>(std::lround(a + (b - a) * frac));
            for (int c = 0; c < deviceChannels_; ++c) out[f * deviceChannels_ + c] = v;
        }
        chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
    }
    chunks_.emplace(key, Chunk(chunk));
    return chunk;
}

int SdlAudioDevice::MixerChannelFor(uint64_t source) {
    if (auto it = sourceChannels_.find(source); it != sourceChannels_.end()) return it->second;
    // Channels are handed out in turn; a source whose channel is taken over later gets a new one.
    const int channel = nextChannel_;
    nextChannel_ = (nextChannel_ + 1) % kChannels;
    if (channelOwners_[channel] != 0) sourceChannels_.erase(channelOwners_[channel]);
    channelOwners_[channel] = source;
    sourceChannels_[source] = channel;
    return channel;
}

void SdlAudioDevice::Play(const engine::AudioClip& clip, uint64_t source) {
    if (!open_ || paused_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_PlayChannel(MixerChannelFor(source), chunk, 0);
    ++plays_;
}

}  // namespace platform::desktop
