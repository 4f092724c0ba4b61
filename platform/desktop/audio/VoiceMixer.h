#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::desktop {

// Mixes the sounds that play at once into the device's buffer: 16-bit samples, already in the
// device's rate and channel layout. Each source plays one sound at a time, so a new sound on a source
// cuts off that source's previous one; with every voice taken, the oldest sound gives way. Sums that
// overflow are clipped. Not thread-safe: the owner locks the audio thread out around Start.
class VoiceMixer {
public:
    using Pcm = std::shared_ptr<const std::vector<int16_t>>;

    explicit VoiceMixer(int voices) : voices_(static_cast<size_t>(voices)) {}
    void Start(uint64_t source, Pcm pcm);
    void StopAll();
    // Fills `out` (`count` samples) with the mix and moves every voice on; voices that end are freed.
    void Mix(int16_t* out, size_t count);
    int playing() const;

private:
    struct Voice {
        uint64_t source = 0;
        Pcm pcm;
        size_t at = 0;
        uint64_t started = 0;  // for finding the oldest
    };
    std::vector<Voice> voices_;
    std::vector<int32_t> sum_;  // kept between calls: the audio thread should not allocate
    uint64_t starts_ = 0;
};

}  // namespace platform::desktop
