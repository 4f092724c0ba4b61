#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/render/GpuMeshCache.h"
#include "platform/desktop/render/ShaderLibrary.h"

namespace engine {
class Scene;
class Camera;
class MeshRenderer;
}  // namespace engine

namespace platform::desktop {

// Draws the 3D part of a scene through its main camera: every active mesh renderer with its
// material's shader, opaque first, then the contact shadows, then see-through surfaces back to front.
// The caller binds the target and sets the viewport; the viewport's aspect should match the scene's
// virtual screen so what is drawn lines up with hit testing.
class SceneRenderer {
public:
    SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background colour and draws. Returns the number of meshes drawn.
    int Draw(engine::Scene& scene);
    // The camera's view and projection, for a virtual screen of `aspect` (width over height).
    static glm::mat4 ViewProjection(const engine::Camera& camera, float aspect);
    // The same for a camera at `eye` with the basis right, up, forward (forward = where it looks).
    static glm::mat4 ViewProjection(glm::vec3 eye, glm::vec3 right, glm::vec3 up, glm::vec3 forward, float fovDegrees,
                                    float aspect, float nearClip, float farClip);

    static constexpr glm::vec3 kLightDirection{-0.45f, 0.85f, -0.55f};

private:
    struct Item {
        engine::MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float depth;
    };
    void Collect(engine::Scene& scene, const engine::Camera& camera, std::vector<Item>& opaque,
                 std::vector<Item>& clear);
    void DrawItem(const Item& item, const glm::mat4& viewProjection, glm::vec3 eye);
    void DrawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection);

    ShaderLibrary& shaders_;
    GpuMeshCache& meshes_;
    GLuint quadVao_ = 0, quadVbo_ = 0;
};

}  // namespace platform::desktop
