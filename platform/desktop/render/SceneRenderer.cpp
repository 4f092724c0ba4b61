/*
 * Renders a scene in one pass over its objects: Collect sorts the drawable ones into opaque and
 * see-through lists, and Draw sends these through DrawItem with the contact shadows between them.
 * Opaque surfaces fill the depth buffer first, and the later stages test against it without
 * writing to it. The stages share GL state, so each one that turns depth writing off turns it on
 * again; glClear obeys that mask, and the next frame could not clear its depth otherwise.
 */
#include "platform/desktop/render/SceneRenderer.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "platform/desktop/render/ContactShadows.h"

namespace platform::desktop {

namespace {

// Transforms all eight corners, since a rotated box can have its extremes at any of them. The
// result encloses the mesh but may be larger than it.
ContactShadows::Box WorldBounds(const GpuMesh& mesh, const glm::mat4& model) {
    // The upper bound starts at minus max, because min() for a float is the smallest positive
    // value and would be wrong for boxes on the negative side.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on each axis: i = 5 is binary 101, so max x, min y and max
        // z.
        const glm::vec3 corner((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                               (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo, hi};
}

}  // namespace

SceneRenderer::SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes) : shaders_(shaders), meshes_(meshes) {
    // Two triangles covering the unit square, read at location 0 by the shadow's vertex shader,
    // which stretches 0..1 to -1..1.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
}

glm::mat4 SceneRenderer::ViewProjection(const engine::Camera& camera, float aspect) {
    return ViewProjection(camera.gameObject().position(), camera.Right(), camera.Up(), camera.Forward(),
                          camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
}

glm::mat4 SceneRenderer::ViewProjection(glm::vec3 eye, glm::vec3 r, glm::vec3 u, glm::vec3 f, float fovDegrees,
                                        float aspect, float nearClip, float farClip) {
    // The scene's camera looks along +Z with x right and y up; GL's eye space looks along -Z, so the
    // forward row is negated (a mirror, which turns the triangles' winding: see glFrontFace below).
    glm::mat4 view(1.0f);
    // glm indexes by column first, so this writes the basis vectors into the rows of the view
    // matrix.
    for (int c = 0; c < 3; ++c) {
        view[c][0] = r[c];
        view[c][1] = u[c];
        view[c][2] = -f[c];
    }
    // Moves the eye to the origin. For an eye at (0, 0, -10) looking along +Z, the world's origin
    // gets z = -10, which is 10 units in front in GL's eye space.
    view[3][0] = -glm::dot(r, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = glm::dot(f, eye);
    return glm::perspective(glm::radians(fovDegrees), aspect, nearClip, farClip) * view;
}

void SceneRenderer::Collect(engine::Scene& scene, const engine::Camera& camera, std::vector<Item>& opaque,
                            std::vector<Item>& clear) {
    const glm::vec3 eye = camera.gameObject().position();
    const glm::vec3 forward = camera.Forward();
    scene.ForEachObject([&](engine::GameObject& o) {
        auto* r = o.GetComponent<engine::MeshRenderer>();
        // Objects with no mesh, no material or inactive in the hierarchy are left out, so DrawItem
        // and DrawShadows can use the material without a check.
        if (!r || !r->mesh || !r->sharedMaterial() || !o.activeInHierarchy()) return;
        const GpuMesh* mesh = meshes_.Get(r->mesh);
        if (!mesh) return;
        const glm::mat4 model = o.localToWorld();
        const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh->boundsMin + mesh->boundsMax) / 2.0f, 1));
        // The depth is the distance along the view direction to the centre of the bounds, not the
        // straight distance to the eye. A material whose alpha is below 0.999 goes to the
        // see-through list.
        Item item{r, mesh, model, glm::dot(centre - eye, forward)};
        (r->sharedMaterial()->color.a < 0.999f ? clear : opaque).push_back(item);
    });
}

void SceneRenderer::DrawItem(const Item& item, const glm::mat4& viewProjection, glm::vec3 eye) {
    const engine::Material& m = *item.renderer->sharedMaterial();
    // Any name other than "gradient" or "unlit" is drawn as lit.
    GlShader& shader = m.shader == "gradient" ? shaders_.gradient : m.shader == "unlit" ? shaders_.unlit : shaders_.lit;
    shader.Use();
    shader.Set("uModel", item.model);
    shader.Set("uViewProjection", viewProjection);
    // The inverse transpose keeps normals perpendicular to their surface when the scale differs by
    // axis; the model matrix itself would tilt them.
    shader.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    shader.Set("uBoundsY", glm::vec2(item.mesh->boundsMin.y, item.mesh->boundsMax.y));
    shader.Set("uColor", m.color);
    shader.Set("uColor2", m.color2);
    shader.Set("uEye", eye);
    shader.Set("uLightDir", kLightDirection);
    shader.Set("uGloss", m.gloss);
    // The shader raises to this power, and GLSL leaves pow(0, 0) undefined, so the exponent is
    // kept at 1 or more.
    shader.Set("uShininess", std::max(1.0f, m.shininess));
    if (item.mesh->closed) {
        glEnable(GL_CULL_FACE);
        // The view's mirror makes clockwise the front. A model with a negative determinant, such
        // as a scale of (-1, 1, 1), mirrors once more and turns it back to counter-clockwise.
        // Meshes that are not closed show both sides instead.
        const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::DrawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection) {
    std::vector<ContactShadows::Box> casters, receivers;
    for (const Item& item : items) {
        const engine::Material& m = *item.renderer->sharedMaterial();
        // Gradient and unlit surfaces neither cast nor receive. A lit one always receives, and
        // casts when its renderer says so.
        if (m.shader != "lit") continue;
        const ContactShadows::Box box = WorldBounds(*item.mesh, item.model);
        receivers.push_back(box);
        if (item.renderer->castShadow) casters.push_back(box);
    }
    const std::vector<ContactShadows::Blob> blobs = ContactShadows::Plan(casters, receivers);
    if (blobs.empty()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the blobs towards the viewer, so they do not flicker against the
    // surface they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    shaders_.shadow.Use();
    shaders_.shadow.Set("uViewProjection", viewProjection);
    glBindVertexArray(quadVao_);
    for (const ContactShadows::Blob& b : blobs) {
        shaders_.shadow.Set("uCenter", b.center);
        shaders_.shadow.Set("uHalfSize", b.halfSize);
        shaders_.shadow.Set("uAlpha", b.alpha);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

int SceneRenderer::Draw(engine::Scene& scene) {
    engine::Camera* camera = scene.events().mainCamera();
    const glm::vec4 background = camera ? camera->clearColor : glm::vec4(0.55f, 0.75f, 0.95f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the target is still cleared, to a default sky colour, and nothing is drawn.
    if (!camera) return 0;
    const glm::vec2 screen = scene.screenSize();
    const glm::mat4 viewProjection = ViewProjection(*camera, screen.x / screen.y);
    const glm::vec3 eye = camera->gameObject().position();
    std::vector<Item> opaque, clear;
    Collect(scene, *camera, opaque, clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Item& item : opaque) DrawItem(item, viewProjection, eye);
    DrawShadows(opaque, viewProjection);

    // Farthest first, so nearer surfaces blend over those behind them. The stable sort keeps scene
    // order at equal depth, so such surfaces do not swap places between frames.
    std::stable_sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Set here again because DrawShadows returns before it enables blending when there are no
    // blobs.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : clear) DrawItem(item, viewProjection, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return static_cast<int>(opaque.size() + clear.size());
}

}  // namespace platform::desktop
