/*
 * Turns engine meshes into vertex arrays, keyed by mesh and detail level. Get finds or makes the
 * entry and uploads again when the mesh's revision or shape no longer matches what was recorded at
 * the last upload. Keys hold weak pointers, so the cache keeps no mesh alive; Collect drops the
 * entries whose mesh has gone, and the destructor frees the rest. Uploading and freeing both need
 * the GL context current.
 */
#include "platform/gl/GpuMeshCache.h"

#include <cstddef>

#include <limits>

#include "engine/render/MeshFactory.h"
#include "platform/gl/MeshDetail.h"

namespace platform::gl {

namespace {

bool SameShape(const engine::MeshShape& a, const engine::MeshShape& b) {
    return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.tube == b.tube &&
           a.segments == b.segments && a.sides == b.sides && a.twist == b.twist;
}

// Only shapes generated here count as closed; a mesh with its own vertices may have holes, so its
// back faces have to stay visible.
bool IsClosed(const engine::Mesh& mesh) {
    switch (mesh.shape.kind) {
        case engine::ShapeKind::Box:
        case engine::ShapeKind::Cylinder:
        case engine::ShapeKind::Torus:
        case engine::ShapeKind::RoundedSquareTorus:
        case engine::ShapeKind::Sphere: return mesh.vertices.empty();
        default: return false;
    }
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : entries_) Free(gpu);
}

const GpuMesh* GpuMeshCache::Get(const engine::MeshPtr& mesh, float pixelsPerUnit) {
    if (!mesh) return nullptr;
    constexpr int kFull = std::numeric_limits<int>::max();
    // Detail can be chosen only for generated shapes. A mesh with its own vertices shares the
    // kFull entry at any size on screen.
    const int level = mesh->vertices.empty() && pixelsPerUnit > 0 ? MeshDetail::Level(pixelsPerUnit) : kFull;
    auto [it, inserted] = entries_.try_emplace(Key{mesh, level});
    GpuMesh& gpu = it->second;
    if (inserted || gpu.revision != mesh->revision || !SameShape(gpu.shape, mesh->shape)) {
        gpu.closed = IsClosed(*mesh);
        if (mesh->vertices.empty()) {
            engine::Mesh generated;
            generated.shape = level == kFull ? mesh->shape : MeshDetail::Fit(mesh->shape, MeshDetail::PixelsPerUnit(level));
            engine::MeshFactory::Generate(generated);
            Upload(gpu, generated);
        } else {
            // Bounds are computed on a copy, as the scene's mesh must not change.
            engine::Mesh copy = *mesh;
            copy.ComputeBounds();
            Upload(gpu, copy);
        }
        gpu.revision = mesh->revision;
        // The shape asked for is recorded, not the one fitted to the level; otherwise the next Get
        // could see a difference and upload again.
        gpu.shape = mesh->shape;
    }
    // An empty mesh keeps its entry, so it is not generated again on each call. The pointer stays
    // valid as other entries come and go, until Collect erases this one.
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GpuMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(GpuMesh& gpu, const engine::Mesh& data) {
    // A later upload reuses the same three names and replaces their contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound first, and unbound before
    // anything else binds an element buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, normal)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    gpu.boundsMin = data.boundsMin;
    gpu.boundsMax = data.boundsMax;
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (!gpu.vao) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    // Zeroed names make a second Free return at once.
    gpu = GpuMesh{};
}

}  // namespace platform::gl
