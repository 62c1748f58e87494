#include "platform/render/gl/GlProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "tests/platform/render/RenderTestSupport.h"

namespace busway::test {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 position;
out vec2 along;
void main() {
    along = position;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(
precision mediump float;
uniform vec4 tint;
in vec2 along;
out vec4 colour;
void main() { colour = tint * vec4(along, 1.0, 1.0); }
)";

struct ProgramCase {
    const char* name;
    friend void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }
    const char* vertex;
    const char* fragment;
    // A part of the error's text; none for sources that link.
    std::optional<std::string> error;
};

class ProgramsAfterTheCompilerWasLetGo : public RenderTest,
                                         public ::testing::WithParamInterface<ProgramCase> {};

// Each program lets the driver's compiler go once linked (the renderer made in SetUp made
// several), so every case here is compiled by a compiler made again: it must still link good
// sources and still report faulty ones by stage.
TEST_P(ProgramsAfterTheCompilerWasLetGo, LinkOrNameTheFault) {
    const ProgramCase& c = GetParam();
    const GlProgram first("first", kVertex, kFragment);
    if (!c.error) {
        const GlProgram program(c.name, c.vertex, c.fragment);
        program.use();
        EXPECT_GE(program.uniform("tint"), 0) << "linked with its uniform";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return;
    }
    try {
        const GlProgram program(c.name, c.vertex, c.fragment);
        ADD_FAILURE() << "made a program of faulty sources";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(*c.error), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    GlProgram, ProgramsAfterTheCompilerWasLetGo,
    ::testing::Values(ProgramCase{"good", kVertex, kFragment, std::nullopt},
                      ProgramCase{"vertexFault", "void main() { gl_Position = undeclared; }",
                                  kFragment, "the vertex stage does not compile"},
                      ProgramCase{"fragmentFault", kVertex,
                                  "out vec4 colour; void main() { colour = 1; }",
                                  "the fragment stage does not compile"},
                      ProgramCase{"linkFault", kVertex,
                                  "out vec4 colour; void notMain() { colour = vec4(1.0); }",
                                  "does not link"}));

}  // namespace
}  // namespace busway::test
