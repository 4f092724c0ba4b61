/*
 * Keeps a fixed set of voices, where a null pcm marks a free one. Start claims a voice, and each
 * Mix call adds up the active ones from where they stopped, then frees those that reached their
 * end.
 */
#include "platform/desktop/audio/VoiceMixer.h"

#include <algorithm>
#include <limits>

namespace platform::desktop {

void VoiceMixer::Start(uint64_t source, Pcm pcm) {
    // An empty sound is dropped here, before it could cut off the source's current one.
    if (!pcm || pcm->empty()) return;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (v.pcm && v.source == source) slot = &v;  // the source's own sound is cut off
    if (!slot)
        for (Voice& v : voices_)
            if (!v.pcm) {
                slot = &v;
                break;
            }
    // starts_ grows with each start, so the smallest started value is the oldest sound.
    if (!slot)
        slot = &*std::min_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    *slot = Voice{source, std::move(pcm), 0, ++starts_};
}

void VoiceMixer::StopAll() {
    for (Voice& v : voices_) v = Voice{};
}

void VoiceMixer::Mix(int16_t* out, size_t count) {
    if (sum_.size() < count) sum_.resize(count);
    std::fill(sum_.begin(), sum_.begin() + static_cast<std::ptrdiff_t>(count), 0);
    int32_t* sum = sum_.data();
    for (Voice& v : voices_) {
        if (!v.pcm) continue;
        const std::vector<int16_t>& pcm = *v.pcm;
        // An active voice has its position below the sound's size, so the subtraction cannot wrap.
        const size_t n = std::min(count, pcm.size() - v.at);
        for (size_t i = 0; i < n; ++i) sum[i] += pcm[v.at + i];
        v.at += n;
        if (v.at >= pcm.size()) v = Voice{};
    }
    // Samples of 30000 and 10000 sum to 40000 and come out as 32767.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], std::numeric_limits<int16_t>::min(),
                                                          std::numeric_limits<int16_t>::max()));
}

int VoiceMixer::playing() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pcm != nullptr; }));
}

}  // namespace platform::desktop
