#pragma once
#include <future>

#include <glm/glm.hpp>

#include "engine/render/FrameDescription.h"

namespace engine {

// Where a presenter takes its frames from: the description of what the game shows now, made on
// demand. A presenter sees only descriptions, never the scene they come from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The frame as it shows now at `pixels` (at least one by one). Valid until the next call.
    virtual const FrameDescription& Describe(glm::ivec2 pixels) = 0;
    // The same in two halves, for a frame drawn whatever it shows: the 3D list of last() now, its UI
    // once the future is ready (painted meanwhile on another thread where there are threads).
    virtual std::future<void> DescribeBoardFirst(glm::ivec2 pixels) = 0;
    // The frame described last.
    virtual const FrameDescription& last() const = 0;
    // Makes ahead what later frames show and no first frame needs; called once the first is up.
    virtual void WarmUp() {}
};

}  // namespace engine
