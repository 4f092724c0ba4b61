#include "platform/web/browser/WebAudioDevice.h"

#include <emscripten.h>

namespace {

// The context runs only while nothing holds it: the game paused (a hidden page), or the page's
// own reasons (an ad not in view, its network's volume at zero) in `holds`. A tap never wakes a held
// context; the first tap after the holds are gone does, as does the release itself once a tap has
// made the context.
EM_JS(void, ringpour_audio_init, (), {
    const audio = globalThis.ringpourAudio = {
        context : null, clips : [], playing : new Map(), holds : new Set(),
        held : function() { return audio.holds.size > 0; },
        // A context made by a tap starts by itself a moment later, so a held one is told to stay
        // suspended whatever state it reports, and again should it start after all.
        apply : function() {
            const context = audio.context;
            if (!context || context.state === "closed") return;
            if (audio.held()) context.suspend();
            else if (context.state !== "running") context.resume();
        },
        hold : function(reason, on) {
            if (on) audio.holds.add(reason);
            else audio.holds.delete(reason);
            audio.apply();
        }
    };
    const page = globalThis.ringpourPage;
    if (page && typeof page.audioHolds === "function") for (const reason of page.audioHolds()) audio.holds.add(reason);
    const unlock = function() {
        if (!audio.context) {
            const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
            if (!Context) return;
            audio.context = new Context();
            audio.context.onstatechange = function() {
                if (audio.held() && audio.context.state === "running") audio.context.suspend();
            };
        }
        audio.apply();
    };
    for (const kind of [ "pointerdown", "touchend", "mousedown", "keydown" ])
        document.addEventListener(kind, unlock, { capture : true, passive : true });
});

EM_JS(void, ringpour_audio_pause, (int paused), { globalThis.ringpourAudio.hold("game", paused !== 0); });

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

void WebAudioDevice::SetPaused(bool paused) { ringpour_audio_pause(paused ? 1 : 0); }

void WebAudioDevice::Play(const engine::AudioClip& clip, uint64_t channel) {
    if (clip.samples.empty()) return;  // clips by file path are desktop-only
    // The clip is registered even if the sound is then skipped. A double holds channel numbers
    // exactly up to 2^53.
    ringpour_audio_play(ClipId(clip), static_cast<double>(channel));
}

}  // namespace platform::web
