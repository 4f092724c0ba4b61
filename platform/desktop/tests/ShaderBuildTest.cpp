// Shader programs built in two halves (all handed to the driver first, their results read after):
// each program reports its own failure, the library names the first that failed, and a program
// that built draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/render/OffscreenGl.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/ShaderLibrary.h"

namespace platform::desktop {
namespace {

// vUv must have the same type in both stages, or the pair would not link.
constexpr const char* kVertex = "layout(location = 0) in vec2 aCorner;\nout vec2 vUv;\n"
                                "void main() { vUv = aCorner; gl_Position = vec4(aCorner, 0.0, 1.0); }\n";
constexpr const char* kFragment = "in vec2 vUv;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(vUv, 0.0, 1.0); }\n";

TEST(ShaderBuildTest, ProgramsBegunTogetherEachReportTheirOwnResult) {
    std::string error;
    auto context = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
    // Each failing case breaks at a different step, which errorStart names: an undeclared name in
    // the vertex source, an int assigned to a vec4 in the fragment source, and a vec3 input the
    // vertex stage does not write, which compiles but cannot link. Good programs stand at both
    // ends, to show that the failures between them leave their neighbours alone.
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* errorStart;  // null: it builds
    } const cases[] = {
        {"good", kVertex, kFragment, nullptr},
        {"vertex does not compile", "void main() { gl_Position = undefinedThing; }\n", kFragment, "vertex shader: "},
        {"fragment does not compile", kVertex, "out vec4 fragColor;\nvoid main() { fragColor = 1; }\n",
         "fragment shader: "},
        {"stages do not match", kVertex, "in vec3 vMissing;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(vMissing, 1.0); }\n",
         "link: "},
        {"good after the failures", kVertex, kFragment, nullptr},
    };
    std::vector<gl::GlShader> programs(std::size(cases));
    // Every Begin comes before the first Finish, so all five builds are open at once; with both
    // calls in one loop the test would no longer show that results stay apart.
    for (size_t i = 0; i < programs.size(); ++i) programs[i].Begin(cases[i].vertex, cases[i].fragment, gl::GlslDialect::Es30);
    for (size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::string why;
        const bool built = programs[i].Finish(why);
        if (!cases[i].errorStart) {
            EXPECT_TRUE(built) << why;
            EXPECT_NE(programs[i].id(), 0u);
            programs[i].Use();
            // GL keeps an error until it is asked for, so this also catches one left by an earlier
            // call, such as those for the failed programs before the last case.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a linked program can be used";
        } else {
            EXPECT_FALSE(built);
            // Searching back from position 0 can match only at the very start, so this is a
            // starts-with test; the text after the prefix is free to differ between drivers.
            EXPECT_EQ(why.rfind(cases[i].errorStart, 0), 0u) << why;
            EXPECT_EQ(programs[i].id(), 0u) << "a failed program is let go";
        }
        std::string again;
        EXPECT_EQ(programs[i].Finish(again), built) << "finishing twice gives the same answer";
    }
}

TEST(ShaderBuildTest, TheLibraryBuildsInTwoHalvesOnEitherDialect) {
    for (const auto& [api, dialect] : {std::pair{OffscreenGl::Api::Core33, gl::GlslDialect::Core33},
                                       std::pair{OffscreenGl::Api::Es30, gl::GlslDialect::Es30}}) {
        std::string error;
        auto context = OffscreenGl::Create(api, error);
        if (!context) GTEST_SKIP() << "no offscreen GL: " << error;
        // Declared after the context, the library is destroyed first, while its GL context still
        // exists.
        gl::ShaderLibrary library;
        library.Begin(dialect);
        EXPECT_FALSE(library.finished());
        ASSERT_TRUE(library.Finish(error)) << error;
        EXPECT_TRUE(library.finished());
        for (const gl::GlShader* program : {&library.lit, &library.plain, &library.shadow,
                                            &library.ui, &library.copy})
            EXPECT_NE(program->id(), 0u);
        // Two booleans are compared: resolve must have an id on Core33 and must have none on Es30.
        EXPECT_EQ(library.resolve.id() != 0u, dialect == gl::GlslDialect::Core33) << "GL ES resolves without it";
        EXPECT_EQ(library.confetti.id(), 0u) << "left for after the first frame";
        library.BuildRest();
        EXPECT_NE(library.confetti.id(), 0u) << library.restError();
    }
}

}  // namespace
}  // namespace platform::desktop
