#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gl/GlApi.h"
#include <glm/glm.hpp>

namespace platform::gl {

// Which GLSL dialect shaders are compiled as: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (Android,
// web). The sources are written once, in the common subset, without a version line.
enum class GlslDialect { Core33, Es30 };

// One linked shader program. Sources carry no #version line; the dialect's is put in front.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;

    // Compiles and links; on failure returns false and puts the compiler's message in `error`.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect, std::string& error);
    // Build in two halves: Begin hands the sources to the driver to compile and link without asking
    // how it went, so a driver that works on a thread or process of its own (a browser's GPU process)
    // compiles while the caller goes on; Finish waits for the result. Any query of the program
    // (Location, Use) belongs after Finish.
    void Begin(std::string_view vertexSource, std::string_view fragmentSource, GlslDialect dialect);
    bool Finish(std::string& error);
    static std::string WithVersion(std::string_view source, GlslDialect dialect, bool fragment);

    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    GLint Location(const char* name);
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, glm::vec2 v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, glm::vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, glm::vec4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const glm::mat4& m);

private:
    void Release();
    GLuint program_ = 0;
    GLuint vertex_ = 0, fragment_ = 0;  // between Begin and Finish
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform::gl
