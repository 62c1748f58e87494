#include "platform/render/gl/SceneTarget.h"

#include <string>

#include "platform/core/Log.h"

namespace busway {

void SceneTarget::Buffers::make(glm::ivec2 size, int samples, bool withDepth) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Multisampled colour must be a renderbuffer; a single-sampled one is a texture the present
    // pass reads.
    textured = samples == 0;
    if (textured) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    // Drawing into an incomplete target silently draws nothing, which looks like a fast frame.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        Log::error("scene target " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " with " + std::to_string(samples) + " samples is incomplete (status " +
                   std::to_string(status) + ")");
}

void SceneTarget::Buffers::release() {
    glDeleteFramebuffers(1, &framebuffer);
    if (textured)
        glDeleteTextures(1, &color);
    else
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
        size_ = size;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
}

void SceneTarget::present(PresentPass& pass, GLuint target, PixelRect into) {
    const glm::ivec2 intoSize(into.width, into.height);
    GLuint picture = drawn_.color;
    if (samples_ > 0) {
        // A picture of the rectangle's own size at the target's corner resolves straight into
        // it: a copy through a texture would fill every pixel once more. Any other resolves at
        // its own size; only then may it be stretched.
        const bool straight = into.x == 0 && into.y == 0 && intoSize == size_;
        if (!straight && resolved_.framebuffer == 0) resolved_.make(size_, 0, false);
        // Blits obey the scissor; a camera's viewport rectangle must not crop the picture.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, straight ? target : resolved_.framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        if (straight) return;
        picture = resolved_.color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // At a whole multiple of the picture's size every texel covers a square of whole pixels:
    // nearest sampling keeps the picture sharp and costs a millisecond less than filtering.
    const glm::ivec2 times = intoSize / size_;
    const bool whole = times.x >= 1 && times.x == times.y && times * size_ == intoSize;
    pass.draw(picture, into, !whole);
}

}  // namespace busway
