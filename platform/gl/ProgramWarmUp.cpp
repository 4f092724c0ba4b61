/*
 * Performs one tiny draw per pass on worker threads, using the same renderers as a real frame.
 * Each worker binds its context and then blocks on a shared future until Go supplies the verdict.
 * Draw saves the program's uniforms, renders into a small target, puts the uniforms back and waits
 * for GL to finish. Wait releases workers that were never told anything and then joins them.
 */
#include "platform/gl/ProgramWarmUp.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/MeshDrawList.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "platform/gl/ContactShadows.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/gl/GpuMeshCache.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiStreamRenderer.h"

namespace platform::gl {

namespace {

// The values of a program's active uniforms, read before drawing with it and put back after: the
// values live in the program, which the window's context shares.
class UniformValues {
public:
    // Walks the active uniforms and records one Value per array element, since GL's uniform
    // queries return a single element at a time.
    explicit UniformValues(GLuint program) {
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLuint u = 0; u < static_cast<GLuint>(count); ++u) {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, u, sizeof name, nullptr, &size, &type, name);
            std::string base(name);
            // GL reports an array under the name of its first element. With the suffix cut, an
            // array `a[0]` of size 3 is looked up below as `a[0]`, `a[1]` and `a[2]`.
            if (base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
            for (GLint element = 0; element < size; ++element) {
                const std::string at = size > 1 ? base + "[" + std::to_string(element) + "]" : base;
                // The three arrays start zeroed, and the query below fills the one that matches
                // the type's kind.
                Value v{glGetUniformLocation(program, at.c_str()), type, {}, {}, {}};
                if (v.location < 0) continue;  // in a uniform block
                switch (KindOf(type).first) {
                    case Kind::Float: glGetUniformfv(program, v.location, v.f.data()); break;
                    case Kind::Int: glGetUniformiv(program, v.location, v.i.data()); break;
                    case Kind::Unsigned: glGetUniformuiv(program, v.location, v.u.data()); break;
                }
                values_.push_back(v);
            }
        }
    }

    // Sets them again; the program must be in use.
    void Restore() const {
        for (const Value& v : values_) {
            // The same KindOf that chose the array in the constructor chooses it here, so the
            // values are read back from where they were stored.
            const auto [kind, components] = KindOf(v.type);
            const GLint at = v.location;
            if (kind == Kind::Float) {
                switch (v.type) {
                    // Matrices are told apart by type, not by component count: a mat2 and a vec4
                    // both have 4 components but need different calls. GL_FALSE fits because the
                    // queries return matrices in column order.
                    case GL_FLOAT_MAT2: glUniformMatrix2fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT3: glUniformMatrix3fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT4: glUniformMatrix4fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT2x3: glUniformMatrix2x3fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT2x4: glUniformMatrix2x4fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT3x2: glUniformMatrix3x2fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT3x4: glUniformMatrix3x4fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT4x2: glUniformMatrix4x2fv(at, 1, GL_FALSE, v.f.data()); break;
                    case GL_FLOAT_MAT4x3: glUniformMatrix4x3fv(at, 1, GL_FALSE, v.f.data()); break;
                    // Just scalars and vectors get here, so the count is 1 to 4.
                    default: Vector(components, v.f.data(), glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv, at);
                }
            } else if (kind == Kind::Int) {
                Vector(components, v.i.data(), glUniform1iv, glUniform2iv, glUniform3iv, glUniform4iv, at);
            } else {
                Vector(components, v.u.data(), glUniform1uiv, glUniform2uiv, glUniform3uiv, glUniform4uiv, at);
            }
        }
    }

private:
    enum class Kind { Float, Int, Unsigned };
    // One uniform, or one element of a uniform array. The type is kept so that Restore can pick
    // the matching setter; 16 floats hold the largest case, a mat4.
    struct Value {
        GLint location;
        GLenum type;
        std::array<GLfloat, 16> f;
        std::array<GLint, 4> i;
        std::array<GLuint, 4> u;
    };
    // How a uniform of `type` is read and set, and its number of components; samplers and whatever
    // else is left are one int.
    static std::pair<Kind, int> KindOf(GLenum type) {
        switch (type) {
            case GL_FLOAT: return {Kind::Float, 1};
            case GL_FLOAT_VEC2: return {Kind::Float, 2};
            case GL_FLOAT_VEC3: return {Kind::Float, 3};
            case GL_FLOAT_VEC4:
            case GL_FLOAT_MAT2: return {Kind::Float, 4};
            case GL_FLOAT_MAT3: return {Kind::Float, 9};
            case GL_FLOAT_MAT4: return {Kind::Float, 16};
            case GL_FLOAT_MAT2x3:
            case GL_FLOAT_MAT3x2: return {Kind::Float, 6};
            case GL_FLOAT_MAT2x4:
            case GL_FLOAT_MAT4x2: return {Kind::Float, 8};
            case GL_FLOAT_MAT3x4:
            case GL_FLOAT_MAT4x3: return {Kind::Float, 12};
            case GL_INT_VEC2:
            case GL_BOOL_VEC2: return {Kind::Int, 2};
            case GL_INT_VEC3:
            case GL_BOOL_VEC3: return {Kind::Int, 3};
            case GL_INT_VEC4:
            case GL_BOOL_VEC4: return {Kind::Int, 4};
            case GL_UNSIGNED_INT: return {Kind::Unsigned, 1};
            case GL_UNSIGNED_INT_VEC2: return {Kind::Unsigned, 2};
            case GL_UNSIGNED_INT_VEC3: return {Kind::Unsigned, 3};
            case GL_UNSIGNED_INT_VEC4: return {Kind::Unsigned, 4};
            default: return {Kind::Int, 1};
        }
    }
    template <typename T, typename F1, typename F2, typename F3, typename F4>
    static void Vector(int components, const T* data, F1 one, F2 two, F3 three, F4 four, GLint at) {
        // Takes the GL setters as arguments so that float, int and unsigned values share one
        // dispatch. The default stands for 4 components.
        switch (components) {
            case 1: one(at, 1, data); break;
            case 2: two(at, 1, data); break;
            case 3: three(at, 1, data); break;
            default: four(at, 1, data); break;
        }
    }
    std::vector<Value> values_;
};

// Must name the program the pass really draws with, as Draw saves and restores the uniforms of
// this one alone.
GlShader& ProgramOf(ShaderLibrary& shaders, ProgramWarmUp::Pass pass) {
    switch (pass) {
        case ProgramWarmUp::Pass::Backdrop: return shaders.plain;
        case ProgramWarmUp::Pass::LitMeshes: return shaders.lit;
        case ProgramWarmUp::Pass::Shadows: return shaders.shadow;
        case ProgramWarmUp::Pass::Ui: return shaders.ui;
        case ProgramWarmUp::Pass::WindowResolve: break;
    }
    return shaders.resolve;
}

// n & (n - 1) clears the lowest set bit, so nothing is left of a power of two: 8 & 7 is 0, while 6
// & 5 is 4. Zero and negative sizes count as no power of two.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// A few pixels, each side a power of two exactly where the first frame's is (a texture's shape is
// part of what a software renderer generates its sampling code for).
glm::ivec2 SmallLike(glm::ivec2 pixels) { return {PowerOfTwo(pixels.x) ? 4 : 3, PowerOfTwo(pixels.y) ? 4 : 3}; }

// The board's camera, looking along +Z at the origin's neighbourhood.
engine::MeshDrawList::View Camera(glm::ivec2 pixels) {
    // The sizes passed in come from SmallLike and are 3 or 4, so the division is never by zero.
    engine::MeshDrawList::View view;
    view.eye = glm::vec3(0, 0, -5);
    view.aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    return view;
}

// A board of one mesh drawn as the frame draws its meshes: `shape` with `shading`, opaque, casting
// no shadow (so no other program draws).
void DrawBoard(ShaderLibrary& shaders, glm::ivec2 pixels, engine::ShapeKind shape, engine::MeshDrawList::Shading shading) {
    // The cache is local because vertex arrays belong to one context: meshes cached on another
    // thread's context could not be drawn here. It is also destroyed while this context is still
    // current.
    GpuMeshCache meshes;
    SceneRenderer scene(shaders, meshes);
    engine::MeshDrawList list;
    list.camera = Camera(pixels);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->shape.kind = shape;
    mesh->shape.segments = 4;
    mesh->shape.sides = 3;
    engine::MeshDrawList::Instance instance;
    instance.mesh = mesh;
    instance.shading = shading;
    list.instances.push_back(instance);
    scene.Draw(list, pixels.y);
}

void DrawShadows(ShaderLibrary& shaders, glm::ivec2 pixels) {
    // Local for the same reason as in DrawBoard.
    GpuMeshCache meshes;
    SceneRenderer scene(shaders, meshes);
    scene.DrawShadowsOnly({{glm::vec3(0), glm::vec2(0.5f), ContactShadows::kMaxAlpha}}, Camera(pixels));
}

void DrawUi(ShaderLibrary& shaders, glm::ivec2 pixels) {
    UiStreamRenderer ui(shaders);
    engine::UiAtlas atlas;
    // A single opaque white texel, four bytes of 255, is enough to give the draw a real atlas page
    // to sample.
    const engine::AtlasRegion region = atlas.Add(engine::RgbaImage{{1, 1}, std::vector<uint8_t>(4, 255)});
    engine::UiDrawList list;
    list.Clear(pixels);
    // One quad covering the target. For 4x3 pixels the positions run from (0, 0) to (4, 3), the
    // half size is (2, 1.5) and the local coordinates run from (-2, -1.5) to (2, 1.5) about the
    // centre.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        engine::UiVertex v;
        v.position = corner * glm::vec2(pixels);
        v.half = glm::vec2(pixels) / 2.0f;
        v.local = (corner - 0.5f) * glm::vec2(pixels);
        // The four corners share one texture coordinate, that of the white region.
        v.uv = glm::vec2(region.uv.x, region.uv.y);
        v.shape = glm::vec4(0, 0, 0, 1);
        v.mode = glm::vec4(engine::UiVertex::kPicture, 0, 1, 0);
        list.vertices.push_back(v);
    }
    list.batches.push_back({region.page, 0, 4});
    ui.Draw(list, atlas);
}

// The frame's samples resolved into the context's window framebuffer, as Present does, but with an
// empty scissor box: the draw's code is generated and no pixel of the window is written.
void DrawWindowResolve(ShaderLibrary& shaders, glm::ivec2 pixels) {
    RenderTarget target(shaders);
    target.Resize(pixels, FrameRenderer::kSamples);
    if (!target.ResolvesInto()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A context made current without a surface has an undefined framebuffer 0, and drawing to it
    // would be an error.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return;  // no window here
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    target.ResolveInto(glm::ivec4(0, 0, pixels));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

std::vector<ProgramWarmUp::Pass> ProgramWarmUp::Passes(GlslDialect dialect) {
    // The constructor pairs passes with contexts by index, so the order is a priority: with three
    // contexts, Backdrop, LitMeshes and Shadows are warmed and the later ones are not.
    std::vector<Pass> passes{Pass::Backdrop, Pass::LitMeshes, Pass::Shadows, Pass::Ui};
    if (dialect != GlslDialect::Es30) passes.push_back(Pass::WindowResolve);
    return passes;
}

void ProgramWarmUp::Draw(ShaderLibrary& shaders, Pass pass, glm::ivec2 framePixels) {
    GlShader& program = ProgramOf(shaders, pass);
    // Id 0 is no program object, so there is nothing to draw with or to restore.
    if (program.id() == 0) return;
    // Taken before any drawing, since the renderers below set uniforms of their own on this
    // program.
    const UniformValues before(program.id());
    const glm::ivec2 pixels = SmallLike(framePixels);
    if (pass == Pass::WindowResolve) {
        DrawWindowResolve(shaders, pixels);
    } else {
        // The board's passes and the UI draw into a multisampled target like the frame's.
        RenderTarget target(shaders);
        // The target lives in this block, so its GL objects are deleted before the restore and
        // while the context is current.
        target.Resize(pixels, FrameRenderer::kSamples);
        target.Begin();
        switch (pass) {
            case Pass::Backdrop: DrawBoard(shaders, pixels, engine::ShapeKind::Quad, engine::MeshDrawList::Shading::Gradient); break;
            case Pass::LitMeshes: DrawBoard(shaders, pixels, engine::ShapeKind::Box, engine::MeshDrawList::Shading::Lit); break;
            case Pass::Shadows: DrawShadows(shaders, pixels); break;
            case Pass::Ui: DrawUi(shaders, pixels); break;
            // Handled by the branch above; listed so that the switch names each pass.
            case Pass::WindowResolve: break;
        }
    }
    // glUniform calls act on the program in use, and the renderers may have left another one
    // current.
    program.Use();
    before.Restore();
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Blocks until the commands are complete, restored uniforms included, so that once the thread
    // is joined other contexts find the work done.
    glFinish();
}

ProgramWarmUp::ProgramWarmUp(ShaderLibrary& shaders, GlslDialect dialect, std::vector<SharedContext> contexts,
                             glm::ivec2 framePixels) {
    const std::vector<Pass> passes = Passes(dialect);
    // A promise hands out one future; the shared form can be copied, and each thread's lambda
    // keeps its own copy.
    const std::shared_future<bool> built = go_.get_future().share();
    // `shaders` is captured by reference, while the context is moved into the lambda that uses it.
    // The loop stops at the shorter list.
    for (size_t i = 0; i < passes.size() && i < contexts.size(); ++i)
        threads_.emplace_back([&shaders, pass = passes[i], context = std::move(contexts[i]), framePixels, built] {
            const bool bound = context.bind();
            // get() stands first so that the thread waits for Go even when binding failed. A false
            // verdict or a failed bind skips the draw, and the context is unbound either way.
            if (built.get() && bound) Draw(shaders, pass, framePixels);
            context.unbind();
        });
}

void ProgramWarmUp::Go(bool draw) {
    // Setting a promise twice throws, so later calls return here. The flag is a plain bool, so Go
    // and Wait must not run on different threads at the same time.
    if (told_) return;
    told_ = true;
    go_.set_value(draw);
}

void ProgramWarmUp::Wait() {
    // Without a verdict the threads would block in get() and the joins would never return. After
    // an earlier Go this does nothing.
    Go(false);
    for (std::thread& t : threads_) t.join();
    // Joining a thread twice throws; with the list empty, a second Wait, such as the destructor's,
    // has nothing to join.
    threads_.clear();
}

}  // namespace platform::gl
