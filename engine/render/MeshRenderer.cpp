/*
 * Swaps the shared material for a private copy on first mutable access, so edits do not reach its
 * other holders.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!ownsInstance_) {
        auto copy = std::make_shared<Material>(sharedMaterial_ ? *sharedMaterial_ : Material{});
        copy->name += " (Instance)";
        sharedMaterial_ = std::move(copy);
        ownsInstance_ = true;
    }
    return *sharedMaterial_;
}

}  // namespace engine
