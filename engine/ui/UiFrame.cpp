#include "engine/ui/UiFrame.h"

namespace engine {

int UiFrame::Build(Scene& scene, glm::ivec2 pixels, const Overlay& overlay) {
    if (atlas_.pageCount() > kMaxAtlasPages) atlas_.Clear();
    painter_.Begin(list_, pixels);
    const int painted = canvas_.Paint(scene);
    if (overlay) overlay(painter_);
    return painted;
}

}  // namespace engine
