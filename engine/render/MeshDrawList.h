#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace engine {

struct Mesh;
class Scene;

// The 3D part of a frame, backend-neutral: what every camera and mesh renderer that shows would
// draw, in scene order (the backend sorts and batches it). Two lists compare equal exactly when the
// 3D picture is the same, so a window can skip frames that would change nothing.
struct MeshDrawList {
    struct Instance {
        const Mesh* mesh = nullptr;
        uint64_t revision = 0;        // the mesh's data revision
        glm::mat4 world{1};
        glm::vec4 color{1}, color2{1};
        glm::vec2 surface{0};         // gloss, shininess
        std::string shader;
        bool castShadow = false;
        bool operator==(const Instance&) const = default;
    };
    struct View {
        glm::mat4 pose{1};
        glm::vec4 clearColor{0};
        float fieldOfView = 0;
        bool operator==(const View&) const = default;
    };
    std::vector<View> cameras;
    std::vector<Instance> instances;
    // Confetti of the bursts that show, by age: it moves every frame while any flies.
    std::vector<double> burstAges;

    static MeshDrawList Of(Scene& scene);
    bool operator==(const MeshDrawList&) const = default;
};

}  // namespace engine
