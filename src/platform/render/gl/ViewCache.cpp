#include "platform/render/gl/ViewCache.h"

#include <iterator>

#include "platform/render/Camera.h"

namespace busway {

SceneTarget* ViewCache::refreshTarget(const Camera& camera, glm::ivec2 size, double now,
                                      bool busy) {
    std::unique_ptr<Entry>& entry = entries_[&camera];
    const bool fresh = !entry;
    if (fresh) entry = std::make_unique<Entry>();
    entry->used = true;
    // A clock that went back (a new session in the same process) redraws at once as well.
    const bool due = now - entry->drawnAt >= 1.0 / camera.refreshRate || now < entry->drawnAt;
    if (!fresh && size == entry->size) {
        if (!due) return nullptr;
        // A frame later is still well within a few-times-a-second picture.
        if (busy && entry->framesWaited < kMostFramesWaited) {
            ++entry->framesWaited;
            return nullptr;
        }
    }
    entry->size = size;
    entry->drawnAt = now;
    entry->framesWaited = 0;
    entry->target.bind(size, 0);
    return &entry->target;
}

void ViewCache::present(const Camera& camera, PresentPass& pass, GLuint target, PixelRect into) {
    const auto found = entries_.find(&camera);
    if (found == entries_.end()) return;
    found->second->used = true;
    found->second->target.present(pass, target, into);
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

}  // namespace busway
