#include "platform/render/gl/ShadowMap.h"

#include <utility>

namespace busway {

ShadowMap::~ShadowMap() {
    kept_.release();
    next_.release();
    shown_.release();
}

void ShadowMap::Target::release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
    size = 0;
}

void ShadowMap::Target::bind(int wanted) {
    if (wanted != size) {
        release();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // 16 bits resolve the sun's box to millimetres, far finer than the bias, and halve what
        // every caster pixel writes and every shadow lookup reads.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, wanted, wanted, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // Depth only: no colour is written or read.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        size = wanted;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
}

void ShadowMap::bindKeptForDrawing(int size) {
    kept_.bind(size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindNextForDrawing(int size, bool first) {
    next_.bind(size);
    if (first) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::keepNext() {
    std::swap(kept_, next_);
}

void ShadowMap::bindForDrawing(int size, bool withKept) {
    shown_.bind(size);
    if (!withKept || kept_.size != size) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shown_.framebuffer);
}

}  // namespace busway
