/*
 * Plays 16-bit mono clips through JavaScript functions that share one page-wide object: the audio
 * context, the clips by id and the node sounding on each channel. The constructor makes that
 * object, which the other calls rely on. Play gets an id for the clip, sending its samples over
 * the first time, and then starts a node for that id.
 */
#include "platform/web/browser/WebAudioDevice.h"

#include <emscripten.h>

namespace {

EM_JS(void, ringpour_audio_init, (), {
    const audio = globalThis.ringpourAudio = { context : null, clips : [], playing : new Map() };
    const unlock = function() {
        if (!audio.context) {
            const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
            if (!Context) return;
            audio.context = new Context();
        }
        // The listeners stay in place, so a context suspended later resumes at the next input.
        if (audio.context.state === "suspended") audio.context.resume();
    };
    for (const kind of [ "pointerdown", "touchend", "mousedown", "keydown" ])
        document.addEventListener(kind, unlock, { capture : true, passive : true });
});

// `samples` is a byte address, halved to index 16-bit values: 4096 becomes 2048. The samples are
// copied, so the caller's memory need not last.
EM_JS(void, ringpour_audio_clip, (int id, const int16_t* samples, int count, int rate), {
    const pcm = new Float32Array(count);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) pcm[i] = source[i] / 32768;
    globalThis.ringpourAudio.clips[id] = { pcm : pcm, rate : rate, buffer : null };
});

EM_JS(void, ringpour_audio_play, (int id, double channel), {
    const audio = globalThis.ringpourAudio;
    const clip = audio.clips[id];
    if (!audio.context || audio.context.state !== "running" || !clip || clip.pcm.length === 0) return;
    if (!clip.buffer) {
        // Made at the first play, since a clip can arrive before there is a context, and kept for
        // later plays.
        clip.buffer = audio.context.createBuffer(1, clip.pcm.length, clip.rate);
        clip.buffer.getChannelData(0).set(clip.pcm);
    }
    const previous = audio.playing.get(channel);
    if (previous) {
        // An exception from stop must not keep the new sound from starting.
        try {
            previous.stop();
        } catch (e) {
        }
    }
    const node = audio.context.createBufferSource();
    node.buffer = clip.buffer;
    node.connect(audio.context.destination);
    node.onended = function() {
        // A stopped node's event arrives after its successor is in the map; without this check it
        // would remove the successor.
        if (audio.playing.get(channel) === node) audio.playing.delete(channel);
    };
    audio.playing.set(channel, node);
    node.start();
});

}  // namespace

namespace platform::web {

WebAudioDevice::WebAudioDevice() { ringpour_audio_init(); }

int WebAudioDevice::ClipId(const engine::AudioClip& clip) {
    // Clips are told apart by content, not by address.
    std::string key = clip.name + "/" + std::to_string(clip.sampleRate) + "/" + std::to_string(clip.samples.size());
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    // Ids are never removed, so the map's size is the next free one, starting at 0.
    const int id = static_cast<int>(ids_.size());
    ids_.emplace(std::move(key), id);
    ringpour_audio_clip(id, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
    return id;
}

void WebAudioDevice::Play(const engine::AudioClip& clip, uint64_t channel) {
    if (clip.samples.empty()) return;  // clips by file path are desktop-only
    // The clip is registered even if the sound is then skipped. A double holds channel numbers
    // exactly up to 2^53.
    ringpour_audio_play(ClipId(clip), static_cast<double>(channel));
}

}  // namespace platform::web
