/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. Begin issues the compile and link calls without reading any status; Finish asks for the
 * result, which can block until the driver is done. A nonzero vertex_ marks a build whose result
 * has not been collected yet. Uniform locations are cached per program and dropped with it.
 */
#include "platform/gl/GlShader.h"

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {

namespace {

GLuint StartCompile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Whether the shader compiled; if not, the compiler's message goes into `error`.
bool Compiled(GLuint shader, GLenum kind, std::string& error) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and is 0 when there is no log; one zeroed char at least
    // keeps log.data() a valid empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    return false;
}

}  // namespace

GlShader::~GlShader() { Release(); }

GlShader::GlShader(GlShader&& other) noexcept
    : program_(std::exchange(other.program_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)),
      locations_(std::move(other.locations_)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    // Without this test a self-move would delete the very program it is about to take over.
    if (this != &other) {
        Release();
        program_ = std::exchange(other.program_, 0);
        vertex_ = std::exchange(other.vertex_, 0);
        fragment_ = std::exchange(other.fragment_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

// Leaves the object as if default-constructed, so it can be called twice or before a new Begin.
// Locations go too: they belong to the program just deleted.
void GlShader::Release() {
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

// The version line has to come before any other code in a shader, so it is prepended here. ES
// gives fragment shaders no default float precision, hence the extra line for them; ES vertex
// shaders have one already.
std::string GlShader::WithVersion(std::string_view source, GlslDialect dialect, bool fragment) {
    std::string head = dialect == GlslDialect::Core33 ? "#version 330 core\n" : "#version 300 es\n";
    if (dialect == GlslDialect::Es30) head += fragment ? "precision highp float;\n" : "";
    return head + std::string(source);
}

bool GlShader::Build(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect,
                     std::string& error) {
    Begin(vertexSource, fragmentSource, dialect);
    return Finish(error);
}

void GlShader::Begin(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect) {
    Release();
    vertex_ = StartCompile(GL_VERTEX_SHADER, WithVersion(vertexSource, dialect, false));
    fragment_ = StartCompile(GL_FRAGMENT_SHADER, WithVersion(fragmentSource, dialect, true));
    program_ = glCreateProgram();
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    glLinkProgram(program_);
}

bool GlShader::Finish(std::string& error) {
    // A repeated call gives the same answer as the first, since a failed build leaves program_ at
    // 0; `error` is then not touched.
    if (!vertex_) return program_ != 0;  // finished already
    // The link status answers for both shaders at once; their own logs are read only on failure.
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // Compiled fills `error` when it returns false, so the first shader that failed is the one
        // reported, and the link log is read only when both compiled.
        if (Compiled(vertex_, GL_VERTEX_SHADER, error) && Compiled(fragment_, GL_FRAGMENT_SHADER, error)) {
            char log[1024] = {};
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
        }
    }
    // The linked program no longer needs them: GL keeps an attached shader until the program goes.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    if (!ok) Release();
    return ok != 0;
}

// A name the program does not use gives -1, which is cached as well; GL silently ignores uniform
// calls at -1.
GLint GlShader::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

// glUniform calls write to the program in use, not to program_, so Use comes before any Set.
void GlShader::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlShader::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace platform::gl
