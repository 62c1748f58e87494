#include "platform/render/gl/SceneTarget.h"

namespace busway {

void SceneTarget::Buffers::make(glm::ivec2 size, int samples, bool withDepth) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
}

void SceneTarget::Buffers::release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    *this = {};
}

SceneTarget::~SceneTarget() {
    drawn_.release();
    resolved_.release();
}

void SceneTarget::bind(glm::ivec2 size, int samples) {
    if (size != size_ || samples != samples_) {
        drawn_.release();
        resolved_.release();
        drawn_.make(size, samples, true);
        if (samples > 0) resolved_.make(size, 0, false);
        size_ = size;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
}

void SceneTarget::present(GLuint target, PixelRect into) {
    const glm::ivec2 targetSize(into.width, into.height);
    // Blits obey the scissor; a camera's viewport rectangle must not crop the picture.
    glDisable(GL_SCISSOR_TEST);
    GLuint source = drawn_.framebuffer;
    // A multisampled picture resolves at its own size; only then may it be stretched.
    if (samples_ > 0 && size_ != targetSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolved_.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, into.x, into.y, into.x + into.width,
                      into.y + into.height, GL_COLOR_BUFFER_BIT,
                      size_ == targetSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace busway
