/*
 * Fits the local bounds round the vertices, starting from the first one so that the origin is not
 * drawn into the box of an off-centre mesh; no vertices give a zero box.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}  // namespace engine
