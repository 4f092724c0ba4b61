#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh with a material at its object's world transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), sharedMaterial_(std::move(material)) {}

    MeshPtr mesh;
    bool castShadow = true;

    const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialPtr material) {
        sharedMaterial_ = std::move(material);
        ownsInstance_ = false;
    }
    // This renderer's own copy of its material, made on first use and named "<name> (Instance)".
    Material& material();
    bool ownsInstance() const { return ownsInstance_; }

private:
    MaterialPtr sharedMaterial_;
    bool ownsInstance_ = false;
};

}  // namespace engine
