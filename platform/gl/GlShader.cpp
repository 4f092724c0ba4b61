#include "platform/gl/GlShader.h"

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {

namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() { Release(); }

GlShader::GlShader(GlShader&& other) noexcept
    : program_(std::exchange(other.program_, 0)), locations_(std::move(other.locations_)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        Release();
        program_ = std::exchange(other.program_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

void GlShader::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

std::string GlShader::WithVersion(std::string_view source, GlslDialect dialect, bool fragment) {
    std::string head = dialect == GlslDialect::Core33 ? "#version 330 core\n" : "#version 300 es\n";
    if (dialect == GlslDialect::Es30) head += fragment ? "precision highp float;\n" : "";
    return head + std::string(source);
}

bool GlShader::Build(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect,
                     std::string& error) {
    Release();
    const GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(vertexSource, dialect, false), error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersion(fragmentSource, dialect, true), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        Release();
        return false;
    }
    return true;
}

GLint GlShader::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlShader::Set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace platform::gl
