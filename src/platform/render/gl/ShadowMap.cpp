/*
 * Manages three square depth targets so that lasting casters need not be redrawn with the moving
 * ones. Lasting casters go into kept_, or build up in next_ over several calls until keepNext()
 * swaps it in. bindForDrawing() then repairs shown_ from kept_ and leaves it bound for the moving
 * casters. keptVersion_, shownHolds_ and drawn_ together decide whether all of shown_ must be
 * restored or just the part drawn over.
 */
#include "platform/render/gl/ShadowMap.h"

#include <algorithm>
#include <utility>

namespace busway {

// Passing true needs a context for which contextCopiesImages() holds, as restore() then calls
// glCopyImageSubData.
ShadowMap::ShadowMap(bool copyImages) : copiesImages_(copyImages) {}

bool ShadowMap::contextCopiesImages() {
    return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
}

ShadowMap::~ShadowMap() {
    kept_.release();
    next_.release();
    shown_.release();
}

// GL ignores the name 0, so releasing a target that was never bound does no harm.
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, wanted, wanted, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups return the result of comparing against the stored depth, as sampler2DShadow
        // requires; with linear filtering the results are blended.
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
    // A scissor left on would clip the clears that follow, and a closed depth mask would cancel
    // them.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void ShadowMap::bindKeptForDrawing(int size) {
    kept_.bind(size);
    glClear(GL_DEPTH_BUFFER_BIT);
    ++keptVersion_;
}

// The version stays as it is: joining the area to drawn_ gets just that part copied again. `size`
// must match the kept map, since a remade texture has undefined contents.
void ShadowMap::bindKeptForAdding(int size, const MapArea& area) {
    kept_.bind(size);
    drawn_ = drawn_.joined(area);
}

void ShadowMap::bindNextForDrawing(int size, bool first) {
    next_.bind(size);
    if (first) glClear(GL_DEPTH_BUFFER_BIT);
}

// Swaps names, not pixels; the old kept map becomes the next one to draw over.
void ShadowMap::keepNext() {
    std::swap(kept_, next_);
    ++keptVersion_;
}

void ShadowMap::bindForDrawing(int size, bool withKept, const MapArea& area) {
    // Must be read before bind(), which updates the size.
    const bool remade = shown_.size != size;
    shown_.bind(size);
    withKept = withKept && kept_.size == size;
    // If shown_ holds version 5 and kept_ is still at 5, just drawn_ is restored; at version 6 the
    // whole map is.
    const std::uint64_t holds = withKept ? keptVersion_ : kCleared;
    // The moving casters cover a small part of the map: the rest still holds the kept map.
    restore(remade || holds != shownHolds_ ? MapArea{0, 0, size, size} : drawn_, withKept);
    shownHolds_ = holds;
    drawn_ = area;
    // Left on for the caller's draws, so they cannot mark the map outside the area recorded in
    // drawn_. An empty area clips everything.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, std::max(area.x1 - area.x0, 0), std::max(area.y1 - area.y0, 0));
}

// Expects shown_ to be bound, since the clear and the blit write to the bound framebuffer.
void ShadowMap::restore(const MapArea& area, bool withKept) {
    if (area.empty()) return;
    const int width = area.x1 - area.x0, height = area.y1 - area.y0;
    if (!withKept) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x0, area.y0, width, height);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (copiesImages_) {
        glCopyImageSubData(kept_.texture, GL_TEXTURE_2D, 0, area.x0, area.y0, 0, shown_.texture,
                           GL_TEXTURE_2D, 0, area.x0, area.y0, 0, width, height, 1);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
        glBlitFramebuffer(area.x0, area.y0, area.x1, area.y1, area.x0, area.y0, area.x1, area.y1,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shown_.framebuffer);
    }
}

}  // namespace busway
