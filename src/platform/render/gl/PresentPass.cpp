#include "platform/render/gl/PresentPass.h"

namespace busway {
namespace {

// One triangle over the whole viewport: its corners come from the vertex number, so no buffer. It
// lies flat on the screen, so its texture coordinate needs no perspective division per pixel: a
// software rasteriser presents about a tenth faster without it.
constexpr const char* kVertex = R"(
#ifndef GL_ES
noperspective
#endif
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
#ifndef GL_ES
noperspective
#endif
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv);
}
)";

}  // namespace

PresentPass::PresentPass() : program_("present", kVertex, kFragment) {
    program_.use();
    glUniform1i(program_.uniform("uPicture"), 0);
    glGenVertexArrays(1, &array_);
}

PresentPass::~PresentPass() {
    glDeleteVertexArrays(1, &array_);
}

void PresentPass::draw(GLuint texture, PixelRect into, bool smooth) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(into.x, into.y, into.width, into.height);
    glScissor(into.x, into.y, into.width, into.height);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The picture may be drawn into next; it must not stay bound for reading.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace busway
