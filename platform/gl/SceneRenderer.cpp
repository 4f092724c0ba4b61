/*
 * Turns a list of mesh instances into GL draws in a fixed order of passes. Draw clears the target,
 * has Upload sort the instances into opaque and see-through items, then draws the opaque ones in
 * batches, the contact shadows planned from their bounds, the confetti and finally the see-through
 * items one by one. The opaque pass has to come first, since the later passes test against its
 * depth without writing their own. DrawRun and the quad passes add to shared counters that Draw
 * resets at its start and copies into its result at the end.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/ContactShadows.h"

namespace platform::gl {

namespace {

// Transforms all eight corners because a rotation can make any of them the extreme one; the result
// is axis-aligned and may be larger than the mesh. The bits of i pick the corner: 5 means max x,
// min y, max z.
ContactShadows::Box WorldBounds(const GpuMesh& mesh, const glm::mat4& model) {
    // The upper start is the negated max because numeric_limits<float>::min() is the smallest
    // positive value, not the lowest one.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                               (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo, hi};
}

}  // namespace

SceneRenderer::SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes) : shaders_(shaders), meshes_(meshes) {}

glm::mat4 SceneRenderer::ViewProjection(const engine::MeshDrawList::View& v) {
    const glm::vec3 eye = v.eye, r = v.right, u = v.up, f = v.forward;
    // The scene's camera looks along +Z with x right and y up; GL's eye space looks along -Z, so the
    // forward row is negated (a mirror, which turns the triangles' winding: see SetCulling).
    glm::mat4 view(1.0f);
    // glm matrices are indexed column first, so this loop writes the three axes as rows.
    for (int c = 0; c < 3; ++c) {
        view[c][0] = r[c];
        view[c][1] = u[c];
        view[c][2] = -f[c];
    }
    // The translation brings the eye to the origin. With the eye at z = -10 looking along +Z, a
    // point at z = 0 gets eye-space z = -10, in front of the camera as GL expects.
    view[3][0] = -glm::dot(r, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = glm::dot(f, eye);
    return glm::perspective(glm::radians(v.fieldOfView), v.aspect, v.nearClip, v.farClip) * view;
}

void SceneRenderer::SetFrameUniforms(GlShader& shader, const glm::mat4& viewProjection, glm::vec3 eye) {
    shader.Use();
    shader.Set("uViewProjection", viewProjection);
    shader.Set("uEye", eye);
    shader.Set("uLightDir", kLightDirection);
}

// The mirrored view turns counter-clockwise triangles clockwise, and a mirrored instance turns
// them back, hence the two windings. Open meshes show both sides, and the lit shader flips their
// normals towards the eye.
void SceneRenderer::SetCulling(const GpuMesh& mesh, bool mirrored) {
    if (!mesh.closed) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

int SceneRenderer::ShadingOf(Shading s) {
    switch (s) {
        case Shading::Gradient: return static_cast<int>(ShaderLibrary::MeshShading::Gradient);
        case Shading::Unlit: return static_cast<int>(ShaderLibrary::MeshShading::Flat);
        case Shading::Lit: break;
    }
    // Lit breaks out of the switch to here, so a value outside the enum is also treated as lit.
    return static_cast<int>(ShaderLibrary::MeshShading::Lit);
}

void SceneRenderer::Upload(const engine::MeshDrawList& list, int viewportHeight, std::vector<Item>& opaque,
                           std::vector<Item>& clear) {
    const engine::MeshDrawList::View& view = *list.camera;
    // Screen pixels per world unit at distance 1.
    const float pixelsAtOne = static_cast<float>(viewportHeight) / (2 * std::tan(glm::radians(view.fieldOfView) / 2));
    for (const engine::MeshDrawList::Instance& i : list.instances) {
        const glm::mat4& model = i.world;
        // Depth along the view direction, not straight-line distance. The near clip is the floor,
        // so an instance beside or behind the eye does not give a zero or negative divisor.
        const float distance = std::max(glm::dot(glm::vec3(model[3]) - view.eye, view.forward), view.nearClip);
        // The longest matrix column is the largest stretch along a model axis, so an unevenly
        // scaled mesh is cut finely enough for its most enlarged axis.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const GpuMesh* mesh = meshes_.Get(i.mesh, pixelsAtOne / distance * scale);
        if (!mesh) continue;
        (i.transparent ? clear : opaque)
            .push_back({mesh, i.shading, i.mirrored, i.castShadow,
                        MeshBatch::Make(model, i.color, i.color2, i.surface.x, i.surface.y)});
    }
}

// Program, shading, height bounds and winding are read from the first item alone, so all `count`
// items must agree on mesh, shading and mirroring. Transform, colours and surface travel per
// instance.
void SceneRenderer::DrawRun(const Item* first, int count, const glm::mat4& viewProjection, glm::vec3 eye) {
    GlShader& shader = first->shading == Shading::Lit ? shaders_.lit : shaders_.plain;
    SetFrameUniforms(shader, viewProjection, eye);
    shader.Set("uShading", ShadingOf(first->shading));
    shader.Set("uBoundsY", glm::vec2(first->mesh->boundsMin.y, first->mesh->boundsMax.y));
    SetCulling(*first->mesh, first->mirrored);
    scratch_.clear();
    for (int i = 0; i < count; ++i) scratch_.push_back(first[i].instance);
    batch_.Draw(*first->mesh, scratch_.data(), count);
    ++drawCalls_;
    triangles_ += static_cast<long long>(first->mesh->indexCount / 3) * count;
}

int SceneRenderer::DrawBatched(std::vector<Item>& items, const glm::mat4& viewProjection, glm::vec3 eye) {
    // Copies of one mesh with one program and one winding go in one call. Groups are drawn in the
    // order of their first member in the list, so frames come out the same on every run.
    auto key = [](const Item& i) { return std::make_tuple(i.mesh, static_cast<int>(i.shading), i.mirrored); };
    std::vector<std::tuple<const GpuMesh*, int, bool>> keys;
    std::vector<int> group(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Items with keys A, B, A get groups 0, 1, 0 and end up as A, A, B; within a group the
        // list order is kept. Colours are no part of the key, since they are instance data.
        auto found = std::find(keys.begin(), keys.end(), key(items[i]));
        group[i] = static_cast<int>(found - keys.begin());
        if (found == keys.end()) keys.push_back(key(items[i]));
    }
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (size_t g = 0; g < keys.size(); ++g)
        for (size_t i = 0; i < items.size(); ++i)
            if (group[i] == static_cast<int>(g)) sorted.push_back(items[i]);
    // This reorders the caller's vector, so DrawShadows afterwards sees the items in grouped
    // order.
    items.swap(sorted);
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && key(items[end]) == key(items[start])) ++end;
        DrawRun(&items[start], static_cast<int>(end - start), viewProjection, eye);
        start = end;
    }
    return static_cast<int>(items.size());
}

void SceneRenderer::DrawShadows(const std::vector<Item>& items, const glm::mat4& viewProjection) {
    std::vector<ContactShadows::Box> casters, receivers;
    for (const Item& item : items) {
        // Only lit items take part, such as casters and receivers; an item that casts nothing can
        // still be a receiver. Draw passes just the opaque items, so see-through ones do neither.
        if (item.shading != Shading::Lit) continue;
        const ContactShadows::Box box = WorldBounds(*item.mesh, item.instance.model);
        receivers.push_back(box);
        if (item.castShadow) casters.push_back(box);
    }
    DrawBlobs(ContactShadows::Plan(casters, receivers), viewProjection);
}

void SceneRenderer::DrawBlobs(const std::vector<ContactShadows::Blob>& blobs, const glm::mat4& viewProjection) {
    if (blobs.empty()) return;
    quadData_.clear();
    for (const ContactShadows::Blob& b : blobs)
        quadData_.insert(quadData_.end(), {b.center.x, b.center.y, b.center.z, b.halfSize.x, b.halfSize.y, b.alpha});
    glDisable(GL_CULL_FACE);
    // Overlapping blobs blend instead of hiding one another, while the depth test still lets
    // nearer meshes cover them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, but alpha adds up as a + dst * (1 - a): over the opaque
    // background 0.3 + 1 * 0.7 stays 1, so the target does not turn see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the blobs slightly towards the viewer, so they win the depth test
    // against the surface they lie on instead of flickering with it.
    glPolygonOffset(-1.0f, -2.0f);
    shaders_.shadow.Use();
    shaders_.shadow.Set("uViewProjection", viewProjection);
    // {3, 3} splits the six floats pushed per blob into the shader's centre and its half size with
    // alpha; the three must change together.
    batch_.DrawQuads(quad_.vao(), quadData_.data(), static_cast<int>(blobs.size()), {3, 3});
    ++drawCalls_;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

int SceneRenderer::DrawConfetti(const engine::MeshDrawList& list, const glm::mat4& viewProjection) {
    quadData_.clear();
    const int count = static_cast<int>(list.confetti.size());
    for (const engine::Particle& p : list.confetti)
        quadData_.insert(quadData_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                           p.color.b, p.color.a, p.angle});
    // Returning before any state is touched also avoids asking for the confetti program in frames
    // without particles.
    if (count == 0) return 0;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlShader& confetti = shaders_.Confetti();
    confetti.Use();
    confetti.Set("uViewProjection", viewProjection);
    confetti.Set("uRight", list.camera->right);
    confetti.Set("uUp", list.camera->up);
    // Nine floats per piece: position with size, colour, then angle, in the order of the vertex
    // shader's instance inputs.
    batch_.DrawQuads(quad_.vao(), quadData_.data(), count, {4, 4, 1});
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    return count;
}

SceneRenderer::Result SceneRenderer::Draw(const engine::MeshDrawList& list, int viewportHeight) {
    drawCalls_ = 0;
    triangles_ = 0;
    glClearColor(list.background.r, list.background.g, list.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Result result;
    // Without a camera the target is still cleared, and the result reports zero for everything.
    if (!list.camera) return result;
    const glm::mat4 viewProjection = ViewProjection(*list.camera);
    const glm::vec3 eye = list.camera->eye;
    opaque_.clear();
    clear_.clear();
    Upload(list, viewportHeight, opaque_, clear_);

    BeginOpaque();
    result.meshes += DrawBatched(opaque_, viewProjection, eye);
    DrawShadows(opaque_, viewProjection);
    result.particles = DrawConfetti(list, viewProjection);

    // Set again here because DrawBlobs returns early when there are no blobs and DrawConfetti when
    // there are no pieces, leaving blending off.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Blending depends on order, so these are not grouped by mesh: each costs its own draw call
    // and the list's order decides what lies over what.
    for (const Item& item : clear_) DrawRun(&item, 1, viewProjection, eye);
    result.meshes += static_cast<int>(clear_.size());
    EndPasses();
    result.drawCalls = drawCalls_;
    result.triangles = triangles_;
    return result;
}

void SceneRenderer::BeginOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::EndPasses() {
    // glClear obeys the depth mask, so leaving it off would keep the next frame's clear from
    // resetting the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The element buffer binding belongs to the bound vertex array; unbinding keeps later buffer
    // work from altering a mesh's array.
    glBindVertexArray(0);
}

void SceneRenderer::DrawShadowsOnly(const std::vector<ContactShadows::Blob>& blobs, const engine::MeshDrawList::View& view) {
    drawCalls_ = 0;
    // Turns on the depth test with writes enabled; the depth already in the bound framebuffer then
    // decides which parts of the blobs show.
    BeginOpaque();
    DrawBlobs(blobs, ViewProjection(view));
    EndPasses();
}

}  // namespace platform::gl
