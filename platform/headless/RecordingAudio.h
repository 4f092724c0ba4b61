#pragma once
#include <functional>

#include "engine/audio/AudioClip.h"

namespace platform {

// The audio device of headless runs: plays nothing, reports each clip played.
class RecordingAudio : public engine::AudioDevice {
public:
    using Observer = std::function<void(const engine::AudioClip&)>;
    explicit RecordingAudio(Observer observer = {}) : observer_(std::move(observer)) {}
    void Play(const engine::AudioClip& clip, uint64_t) override {
        ++played_;
        if (observer_) observer_(clip);
    }
    int played() const { return played_; }

private:
    Observer observer_;
    int played_ = 0;
};

}  // namespace platform
