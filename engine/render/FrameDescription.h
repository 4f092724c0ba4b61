#pragma once
#include <glm/glm.hpp>

#include "engine/render/MeshDrawList.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One frame as a backend draws it, for a target of `pixels`: the 3D list, then the UI draw list over
// the UI atlas. Made from the scene once per frame (FrameDescriber); a backend needs nothing else
// to draw it, and two descriptions with the same picture tell a window it can skip the frame.
struct FrameDescription {
    glm::ivec2 pixels{1};
    MeshDrawList meshes;
    UiDrawList ui;
    // Where the UI list's pictures are (a backend mirrors its pages); none: the UI is not drawn.
    UiAtlas* atlas = nullptr;
    int uiElements = 0;        // painted into `ui`
    bool uiAnimating = false;  // a button's pop shows

    // Something moves by the clock alone (a button's pop, confetti), so the next frame must be
    // described and drawn too.
    bool animating() const { return uiAnimating || !meshes.confetti.empty(); }
    // Whether both draw the same picture.
    bool SamePicture(const FrameDescription& other) const {
        return pixels == other.pixels && meshes == other.meshes && ui == other.ui;
    }
};

}  // namespace engine
