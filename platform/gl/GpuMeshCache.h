#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace platform::gl {

// A mesh on the GPU: vertex array with position (location 0) and normal (location 1), indices.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0}, boundsMax{0};
    bool closed = false;  // a solid whose back faces may be culled
    uint64_t revision = 0;
    engine::MeshShape shape;
};

// Uploads scene meshes on first use and again when their revision or shape changes. A mesh without
// vertices is generated from its shape (the scene's mesh is left untouched), cut as finely as the
// size it is seen at needs (MeshDetail): one upload per detail level in use. Entries are keyed by
// the mesh's ownership, not its address, so a new mesh at a freed address never finds a stale
// entry; entries of meshes that are gone are freed by Collect.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Null when the mesh has no triangles. `pixelsPerUnit`: screen pixels per unit of the mesh's own
    // space where it is drawn (0: the full detail the shape asks for).
    const GpuMesh* Get(const engine::MeshPtr& mesh, float pixelsPerUnit = 0);
    void Collect();
    int size() const { return static_cast<int>(entries_.size()); }

private:
    static void Upload(GpuMesh& gpu, const engine::Mesh& data);
    static void Free(GpuMesh& gpu);
    struct Key {
        std::weak_ptr<engine::Mesh> mesh;
        int level;
        bool operator<(const Key& other) const {
            std::owner_less<std::weak_ptr<engine::Mesh>> before;
            if (before(mesh, other.mesh)) return true;
            if (before(other.mesh, mesh)) return false;
            return level < other.level;
        }
    };
    std::map<Key, GpuMesh> entries_;
};

}  // namespace platform::gl
