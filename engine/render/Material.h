#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// A surface description the renderer understands. Shared by every renderer that uses it, unless a
// renderer asks for its own copy (MeshRenderer::material), which is named "<name> (Instance)".
struct Material {
    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    float gloss = 0.6f;       // specular strength 0..1
    float shininess = 48.0f;  // specular exponent
    // Second colour of the "gradient" shader: `color` at the top of the mesh, `color2` at the bottom.
    glm::vec4 color2{1, 1, 1, 1};
    std::string shader = "lit";  // "lit", "unlit", "gradient"
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
