/*
 * Draws a single ring mesh into a small offscreen target and hands the pixels back as a picture.
 * Bake is the entry point: Parse turns the sprite name into a suffix, the suffix finds the mesh
 * and its material, and the mesh is then drawn with the lit program, resolved, read back and
 * converted to straight alpha. Camera matrix, frame uniforms and culling come from SceneRenderer's
 * static helpers, so the ring follows the scene's conventions. A SavedState object brackets the GL
 * work and puts the recorded state back on each way out.
 */
#include "platform/gl/RingIconBaker.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/resources/Resources.h"
#include "platform/gl/SceneRenderer.h"

namespace platform::gl {

namespace {

bool AllDigits(const std::string& s) {
    // std::all_of is true for an empty range, so the empty check is what rejects a bare prefix
    // such as "Icon/". The lambda takes unsigned char because std::isdigit is undefined for
    // negative char values.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Restores the GL state a bake changes, so it can run in the middle of another pass.
class SavedState {
public:
    SavedState() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha_);
        blend_ = glIsEnabled(GL_BLEND);
        depth_ = glIsEnabled(GL_DEPTH_TEST);
        cull_ = glIsEnabled(GL_CULL_FACE);
    }
    ~SavedState() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vao_));
        // Colour and alpha factors are kept apart because passes such as SceneRenderer's set them
        // differently; a plain glBlendFunc would overwrite one pair with the other.
        glBlendFuncSeparate(srcRgb_, dstRgb_, srcAlpha_, dstAlpha_);
        Toggle(GL_BLEND, blend_);
        Toggle(GL_DEPTH_TEST, depth_);
        Toggle(GL_CULL_FACE, cull_);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    static void Toggle(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    GLint framebuffer_ = 0, viewport_[4] = {}, program_ = 0, vao_ = 0;
    GLint srcRgb_ = 0, dstRgb_ = 0, srcAlpha_ = 0, dstAlpha_ = 0;
    GLboolean blend_ = GL_FALSE, depth_ = GL_FALSE, cull_ = GL_FALSE;
};

}  // namespace

// rfind with position 0 is a prefix test. "Model/UI/3" gives suffix "03" in colour,
// "Icon/Color_12" gives "12" in colour and "Icon/12" gives "12" in grey. A name with anything but
// digits after its prefix falls through to nullopt.
std::optional<RingIconBaker::Request> RingIconBaker::Parse(const std::string& name) {
    const std::string ui = "Model/UI/", colour = "Icon/Color_", plain = "Icon/";
    if (name.rfind(ui, 0) == 0 && AllDigits(name.substr(ui.size()))) return Request{"0" + name.substr(ui.size()), true};
    if (name.rfind(colour, 0) == 0 && AllDigits(name.substr(colour.size()))) return Request{name.substr(colour.size()), true};
    if (name.rfind(plain, 0) == 0 && AllDigits(name.substr(plain.size()))) return Request{name.substr(plain.size()), false};
    return std::nullopt;
}

engine::RgbaImage RingIconBaker::Bake(const std::string& spriteName, glm::ivec2 pixels) {
    const std::optional<Request> request = Parse(spriteName);
    if (!request || !resources_) return {};
    const std::string meshPath = "Model/Meshes/ShopItem_" + request->suffix;
    const std::string materialPath = "Model/Materials/ShopItem_" + request->suffix;
    auto mesh = resources_->meshes().find(meshPath);
    if (mesh == resources_->meshes().end()) return {};
    glm::vec4 colour = kPlainColour;
    float gloss = 0.6f, shininess = 48;
    // The material is optional, unlike the mesh: without one the defaults above stand. A grey icon
    // still takes gloss and shininess from the material, just not its colour.
    if (auto m = resources_->materials().find(materialPath); m != resources_->materials().end() && m->second) {
        if (request->colour) colour = m->second->color;
        gloss = m->second->gloss;
        shininess = m->second->shininess;
    }
    // Uploading the mesh binds buffers too, so the state is saved before anything.
    const SavedState saved;
    const GpuMesh* gpu = meshes_.Get(mesh->second);
    if (!gpu) return {};
    // Each side is clamped by itself, so a request for 1000 x 200 yields 512 x 200. The aspect and
    // the returned image's size follow the clamped value, not the request.
    const glm::ivec2 size = glm::clamp(pixels, glm::ivec2(8), glm::ivec2(512));
    scratch_.Resize(size, 4);
    scratch_.Begin();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Seen from 50 degrees above the ring's plane, its width filling the icon.
    const glm::vec3 centre = (gpu->boundsMin + gpu->boundsMax) / 2.0f;
    const float halfWidth = std::max({gpu->boundsMax.x - centre.x, gpu->boundsMax.z - centre.z, 1e-3f});
    const float fov = 30.0f, elevation = glm::radians(50.0f);
    // With half width 1 this is 1 / tan(15°) * 1.12 + 1, about 5.18: the 1.12 leaves a margin, and
    // the added half width backs the eye off from the ring's near side.
    const float distance = halfWidth / std::tan(glm::radians(fov) / 2) * 1.12f + halfWidth;
    const glm::vec3 forward(0, -std::sin(elevation), std::cos(elevation));
    const glm::vec3 eye = centre - forward * distance;
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 viewProjection = SceneRenderer::ViewProjection(eye, right, up, forward, fov, aspect, 0.05f, distance * 3);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SceneRenderer::SetCulling(*gpu, false);
    GlShader& s = shaders_.lit;
    SceneRenderer::SetFrameUniforms(s, viewProjection, eye);
    s.Set("uBoundsY", glm::vec2(gpu->boundsMin.y, gpu->boundsMax.y));
    // Alpha is forced to 1 whatever the material holds, so after the resolve a pixel's alpha is
    // the share of its samples the ring covers.
    const MeshBatch::Instance one = MeshBatch::Make(glm::mat4(1.0f), glm::vec4(glm::vec3(colour), 1), glm::vec4(1), gloss, shininess);
    batch_.Draw(*gpu, &one, 1);
    scratch_.Resolve();
    engine::RgbaImage icon;
    icon.size = size;
    icon.pixels = scratch_.ReadPixels();
    // The frame holds premultiplied colour; pictures in the atlas are straight.
    for (size_t i = 0; i < icon.pixels.size(); i += 4) {
        // An edge pixel with alpha 64 and red 50 becomes (50 * 255 + 32) / 64 = 199; adding a / 2
        // rounds to nearest. Alpha 0 skips the division, and the cap at 255 catches colour that
        // exceeds its alpha.
        const unsigned a = icon.pixels[i + 3];
        for (size_t c = 0; c < 3 && a > 0; ++c)
            icon.pixels[i + c] = static_cast<uint8_t>(std::min(255u, (icon.pixels[i + c] * 255u + a / 2) / a));
    }
    return icon;
}

}  // namespace platform::gl
