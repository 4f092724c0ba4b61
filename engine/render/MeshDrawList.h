#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Particle.h"

namespace engine {

class Scene;

// The 3D part of a frame, backend-neutral: what the scene's main camera shows, in the order a
// backend draws it. A backend uploads the meshes and draws the instances as they come; it may put
// copies of one mesh among the opaque ones into one call, and it lays the contact shadows of the
// instances that cast them on the ones below. Two lists compare equal exactly when the 3D picture is
// the same, so a window can skip frames that would change nothing.
struct MeshDrawList {
    enum class Shading { Lit, Gradient, Unlit };

    struct Instance {
        // Held, not only pointed at: a mesh freed meanwhile and a new one at its address must not
        // compare equal.
        MeshPtr mesh;
        uint64_t revision = 0;  // the mesh's data revision
        glm::mat4 world{1};
        glm::vec4 color{1}, color2{1};
        glm::vec2 surface{0};  // gloss, shininess
        Shading shading = Shading::Lit;
        bool castShadow = false;
        bool transparent = false;  // blended over what is behind, without hiding what comes later
        bool mirrored = false;     // the transform mirrors, which turns the triangles' winding
        bool operator==(const Instance&) const = default;
    };

    struct View {
        glm::vec3 eye{0};
        glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // forward: where it looks
        float fieldOfView = 40;                                  // vertical, degrees
        float nearClip = 0.3f, farClip = 100;
        float aspect = 1;  // of the scene's virtual screen, width over height
        bool operator==(const View&) const = default;
    };

    glm::vec4 background{0.55f, 0.75f, 0.95f, 1};  // the camera's clear colour
    // None when the scene has no active camera: then nothing but the background is drawn.
    std::optional<View> camera;
    // The opaque instances in scene order, then the see-through ones from far to near.
    std::vector<Instance> instances;
    // Confetti of the bursts that show, as it is at the scene's time.
    std::vector<Particle> confetti;

    // What the scene shows now: every active mesh renderer with a material and a mesh that has (or
    // is generated with) triangles, and the confetti still in the air.
    static MeshDrawList Of(Scene& scene);
    bool operator==(const MeshDrawList&) const = default;
};

}  // namespace engine
