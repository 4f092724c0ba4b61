#pragma once
#include <vector>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/gl/GpuMeshCache.h"

namespace platform::gl {

// Draws many copies of one mesh in a single instanced call, each copy with its own transform and
// surface: the per-copy inputs of the mesh programs (see ShaderLibrary).
class MeshBatch {
public:
    struct Instance {
        glm::mat4 model;
        glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
        glm::vec4 color;
        glm::vec4 color2;
        glm::vec2 surface;  // gloss, shininess
    };
    static Instance Make(const glm::mat4& model, glm::vec4 color, glm::vec4 color2, float gloss, float shininess);

    MeshBatch();
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // The mesh program must be in use.
    void Draw(const GpuMesh& mesh, const Instance* instances, int count);

    // Per-copy data for the quad programs (shadows, confetti): `floats` per copy, split into
    // attributes of the given sizes from location 2 on, drawn over a unit quad VAO.
    void DrawQuads(GLuint quadVao, const float* data, int count, const std::vector<int>& attributeSizes);

private:
    void Upload(const void* data, size_t bytes);
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace platform::gl
