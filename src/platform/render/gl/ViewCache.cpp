/*
 * Spreads the redraw of slow cameras over frames, with two pictures per camera. In each frame
 * nextPart() chooses a band and binds the picture for the caller to draw, present() swaps in a
 * finished picture and copies the shown one out, and endFrame() drops cameras that went unused.
 * Entries are keyed by the camera's address.
 */
#include "platform/render/gl/ViewCache.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Camera.h"

namespace busway {

std::optional<ViewCache::Part> ViewCache::nextPart(const Camera& camera, glm::ivec2 size,
                                                   const Pose& pose, double now, bool busy) {
    std::unique_ptr<Entry>& entry = entries_[&camera];
    if (!entry) entry = std::make_unique<Entry>();
    entry->used = true;
    if (size != entry->size) {
        // A picture of the old size is no use: the new one is drawn whole at once.
        entry->size = size;
        entry->drawn = false;
        entry->partsDrawn = 0;
    }
    // Only the start of a redraw waits for the clock; one under way goes on. At a refresh rate of
    // 4 a picture is due 0.25 s after its last redraw began.
    if (entry->drawn && entry->partsDrawn == 0) {
        // A clock that went back (a new session in the same process) redraws at once as well.
        const bool due = now - entry->drawnAt >= 1.0 / camera.refreshRate || now < entry->drawnAt;
        if (!due) return std::nullopt;
    }
    // Six busy frames may pass, then the seventh draws regardless. A camera with no picture yet
    // never waits.
    if (busy && entry->drawn && entry->framesWaited < kMostFramesWaited) {
        ++entry->framesWaited;
        return std::nullopt;
    }
    entry->framesWaited = 0;
    if (entry->partsDrawn == 0) {
        entry->drawnAt = now;
        entry->pose = pose;
        // With nothing to show yet, the whole picture now.
        entry->parts = entry->drawn ? std::min(kParts, std::max(size.y, 1)) : 1;
    }
    // A first picture goes straight into the shown slot; later ones go into the other, so the
    // shown one stays intact.
    SceneTarget& picture = entry->pictures[entry->drawn ? 1 - entry->shown : entry->shown];
    picture.bind(size, 0);
    const int at = entry->partsDrawn++;
    // Multiplying before dividing leaves no gaps: 10 rows in 4 parts give rows 0-2, 2-5, 5-7 and
    // 7-10, ends excluded.
    const int y0 = size.y * at / entry->parts;
    const int y1 = size.y * (at + 1) / entry->parts;
    if (entry->partsDrawn == entry->parts) {
        entry->partsDrawn = 0;
        entry->whole = true;
    }
    return Part{{0, y0, size.x, y1 - y0}, entry->pose};
}

void ViewCache::present(const Camera& camera, PresentPass& pass, GLuint target, PixelRect into) {
    const auto found = entries_.find(&camera);
    if (found == entries_.end()) return;
    Entry& entry = *found->second;
    entry.used = true;
    if (entry.whole) {
        // A first picture was drawn in the shown slot already, so it needs no swap.
        if (entry.drawn) entry.shown = 1 - entry.shown;
        entry.drawn = true;
        entry.whole = false;
    }
    if (entry.drawn) entry.pictures[entry.shown].present(pass, target, into);
}

void ViewCache::endFrame() {
    for (auto at = entries_.begin(); at != entries_.end();) {
        if (!at->second->used) {
            at = entries_.erase(at);
        } else {
            at->second->used = false;
            ++at;
        }
    }
}

glm::mat4 bandOfView(const glm::mat4& viewProjection, int height, PixelRect rows) {
    // The band's rows in clip y, stretched back over -1..1.
    const float h = static_cast<float>(std::max(height, 1));
    const float bottom = -1.0f + 2.0f * static_cast<float>(rows.y) / h;
    const float top = -1.0f + 2.0f * static_cast<float>(rows.y + rows.height) / h;
    const float span = std::max(top - bottom, 1e-6f);
    glm::mat4 stretch(1.0f);
    // Maps bottom to -1 and top to 1. Rows 0 to 25 of 100 span -1 to -0.5, giving scale 4 and
    // offset 3. The offset sits in the w column, so it holds after the perspective divide.
    stretch[1][1] = 2.0f / span;
    stretch[3][1] = -(top + bottom) / span;
    return stretch * viewProjection;
}

}  // namespace busway
