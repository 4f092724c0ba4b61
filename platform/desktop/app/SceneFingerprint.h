#pragma once
#include <cstdint>

namespace engine {
class Scene;
}

namespace platform::desktop {

// A hash of everything in a scene that shows on screen (transforms, activity, materials, meshes,
// sprites, labels, button states, cameras, canvases), so the window draws a frame only when the
// picture would change. `animating` is set while something moves by the clock alone (confetti), which
// the hash cannot see.
class SceneFingerprint {
public:
    struct Result {
        uint64_t hash = 0;
        bool animating = false;
    };
    static Result Of(engine::Scene& scene);
};

}  // namespace platform::desktop
