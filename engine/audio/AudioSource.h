#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time; Play restarts it from the start. A disabled source is silent.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool enabled = true;
    void Play();
};

}  // namespace engine
