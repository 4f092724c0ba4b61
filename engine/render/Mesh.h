#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// What a mesh looks like, for meshes the renderer generates itself (MeshFactory). Sizes are in the
// object's local units; Y is up and shapes stand centred on the origin unless said otherwise.
enum class ShapeKind {
    None,
    Box,                 // size = full extents
    Cylinder,            // radius, size.y = height, base at y = 0; sides = facets (>= 3)
    Torus,               // radius = ring radius (centre of tube), tube = tube radius; lies in XZ
    RoundedSquareTorus,  // like Torus, but the ring follows a square with rounded corners
    Sphere,              // radius
    Quad,                // size.x by size.y, facing -Z
    Disc,                // radius, lying in XZ, facing +Y
};

struct MeshShape {
    ShapeKind kind = ShapeKind::None;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float tube = 0.1f;
    int segments = 32;  // around the ring / cylinder
    int sides = 16;     // around the tube; few sides give a faceted look
    float twist = 0.0f; // degrees the tube's facets turn per segment (for twisted skins)
};

// Triangle geometry in the object's local space. `revision` changes when the data changes, so a GPU
// backend knows to upload it again.
struct Mesh {
    std::string name;
    MeshShape shape;  // when vertices are empty, a renderer may generate them from the shape
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    uint64_t revision = 1;
    // Local-space bounds, for hit testing and shadows.
    glm::vec3 boundsMin{0}, boundsMax{0};
    void ComputeBounds();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
