/*
 * Draws a frame into a temporary framebuffer and reads it back as a picture. The renderer draws
 * into whichever framebuffer is bound, so the target is made and bound first, then checked, drawn
 * into and read before it is released. All of it needs a current GL context.
 */
#include "platform/render/PictureRender.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Renderer.h"

namespace busway {
namespace {

// A colour target of one size, released when it goes. It needs no depth: the renderer draws the
// views into a target of its own and presents them here.
struct PictureTarget {
    // Leaves the new framebuffer bound for both drawing and reading, which the status check, the
    // renderer and the read-back rely on.
    explicit PictureTarget(glm::ivec2 size) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    }
    ~PictureTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
    }
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    GLuint framebuffer = 0, colour = 0;
};

}  // namespace

int largestPictureSide() {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0, texture = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    return std::min({viewport[0], viewport[1], renderbuffer, texture});
}

std::optional<Picture> renderPicture(Renderer& renderer, Engine& engine, glm::ivec2 size,
                                     std::string* error) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Clears errors left by earlier calls, so that the check below sees only those of making the
    // target.
    while (glGetError() != GL_NO_ERROR) {
    }
    std::optional<Picture> picture;
    {
        // The block ends the target's life before the old framebuffer is bound again: deleting a
        // bound framebuffer sets the binding to 0.
        const PictureTarget target(size);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Storage that is too large or out of memory shows up as a GL error, so both checks are
        // needed.
        if (glGetError() == GL_NO_ERROR && status == GL_FRAMEBUFFER_COMPLETE) {
            renderer.render(engine, size);
            picture = renderer.readPixels(size);
        } else if (error) {
            *error = "the GPU could not make a " + std::to_string(size.x) + "x" +
                     std::to_string(size.y) + " picture to draw into";
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return picture;
}

}  // namespace busway
