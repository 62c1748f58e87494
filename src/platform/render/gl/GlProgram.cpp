#include "platform/render/gl/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/render/gl/ProgramBinaries.h"

namespace busway {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint compile(std::string_view program, GLenum stage, std::string_view body) {
    const std::string source = std::string(glslVersionLine()) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader \"" + std::string(program) + "\": the " +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " stage does not compile: " + log);
    }
    return shader;
}

// The driver keeps its compiler's built-in functions (several megabytes on a software GL) for
// as long as the context lives once anything was compiled, unless told to let them go; the next
// compile builds them again in no time we could measure. Most runs compile nothing after the
// first scene, and returning ones nothing at all (the linked binaries are kept).
void releaseCompiler() {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
        epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
}

}  // namespace

const char* glslVersionLine() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexBody,
                     std::string_view fragmentBody) {
    const std::string sources = std::string(glslVersionLine()) + std::string(vertexBody) + '\0' +
                                std::string(fragmentBody);
    program_ = glCreateProgram();
    if (programBinaries::load(program_, sources)) return;
    glDeleteProgram(program_);
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    programBinaries::prepare(program_);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    releaseCompiler();
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("shader \"" + std::string(name) + "\" does not link: " + log);
    }
    programBinaries::save(program_, sources);
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

}  // namespace busway
