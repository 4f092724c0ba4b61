/*
 * Plays the source's clip through the scene's audio device on a channel keyed by component id, so
 * a new Play cuts off the source's last one; a disabled, inactive or clipless source stays silent.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSource::Play() {
    if (!enabled || !clip || !gameObject().activeInHierarchy()) return;
    if (AudioDevice* device = scene().audio()) device->Play(*clip, componentId());
}

}  // namespace engine
