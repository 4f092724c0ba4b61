#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshDrawList.h"
#include "platform/gl/ContactShadows.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/MeshBatch.h"
#include "platform/gl/ShaderLibrary.h"
#include "platform/gl/UnitQuad.h"

namespace platform::gl {

// Draws the 3D part of a frame from its mesh draw list: the opaque instances (copies of one mesh in
// one instanced call), then the contact shadows under the instances that cast them, the confetti,
// and the see-through instances in the list's order. The caller binds the target and sets the
// viewport; the viewport's aspect should match the list's virtual screen so what is drawn lines up
// with hit testing.
class SceneRenderer {
public:
    SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    struct Result {
        int meshes = 0;        // instances drawn
        int drawCalls = 0;
        long long triangles = 0;
        int particles = 0;     // confetti pieces drawn; > 0 means the picture moves by the clock
    };
    // Clears to the camera's background colour and draws, for a target `viewportHeight` pixels high
    // (meshes are cut as finely as that size needs).
    Result Draw(const engine::MeshDrawList& list, int viewportHeight);

    // Only the contact shadows `blobs`, in the state Draw lays them over its opaque meshes with, into
    // the bound framebuffer (not cleared): for drawing with the shadow program alone.
    void DrawShadowsOnly(const std::vector<ContactShadows::Blob>& blobs, const engine::MeshDrawList::View& view);

    // The view's projection.
    static glm::mat4 ViewProjection(const engine::MeshDrawList::View& view);

    static constexpr glm::vec3 kLightDirection{-0.45f, 0.85f, -0.55f};

private:
    // Sets the light and camera uniforms every mesh program shares.
    static void SetFrameUniforms(GlShader& shader, const glm::mat4& viewProjection, glm::vec3 eye);
    // Turns culling on for closed meshes, with the front faces of (possibly mirrored) copies.
    static void SetCulling(const GpuMesh& mesh, bool mirrored);
    using Shading = engine::MeshDrawList::Shading;
    struct Item {
        const GpuMesh* mesh;
        Shading shading;
        bool mirrored;
        bool castShadow;
        MeshBatch::Instance instance;
    };
    // The list's instances on the GPU, each mesh cut as finely as it is seen at; instances whose mesh
    // has no triangles are left out.
    void Upload(const engine::MeshDrawList& list, int viewportHeight, std::vector<Item>& opaque, std::vector<Item>& clear);
    int DrawBatched(std::vector<Item>& items, const glm::mat4& viewProjection, glm::vec3 eye);
    void DrawRun(const Item* first, int count, const glm::mat4& viewProjection, glm::vec3 eye);
    void DrawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection);
    void DrawBlobs(const std::vector<ContactShadows::Blob>& blobs, const glm::mat4& viewProjection);
    // The state the opaque meshes and their shadows start from, and what every pass leaves behind.
    static void BeginOpaque();
    static void EndPasses();
    int DrawConfetti(const engine::MeshDrawList& list, const glm::mat4& viewProjection);
    static int ShadingOf(Shading s);  // the mesh programs' `uShading`

    ShaderLibrary& shaders_;
    GpuMeshCache& meshes_;
    MeshBatch batch_;
    std::vector<MeshBatch::Instance> scratch_;
    std::vector<Item> opaque_, clear_;
    std::vector<float> quadData_;
    UnitQuad quad_;
    int drawCalls_ = 0;
    long long triangles_ = 0;
};

}  // namespace platform::gl
