#pragma once

#include <epoxy/gl.h>

#include <string_view>

namespace busway {

// The first line of every shader: the one place that picks desktop GL 3.3 or GLES 3.0. The
// shader bodies keep to what both accept.
const char* glslVersionLine();

// A linked vertex + fragment program. Throws std::runtime_error naming the program and quoting
// the driver's log when a stage does not compile or link.
class GlProgram {
  public:
    GlProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace busway
