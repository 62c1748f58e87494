#include "platform/render/StillTracker.h"

namespace busway {

void StillTracker::beginFrame() {
    ++frame_;
    keptSeen_ = 0;
}

StillTracker::Seen StillTracker::observe(const void* id, std::uintptr_t look,
                                         const glm::mat4& model) {
    const auto [at, added] = entries_.try_emplace(id, Entry{model, look});
    Entry& e = at->second;
    if (!added) {
        if (e.model != model || e.look != look) {
            keptChanged_ = keptChanged_ || e.kept;
            e.model = model;
            e.look = look;
            e.stillFrames = 0;
        } else if (e.stillFrames < kStillFrames) {
            ++e.stillFrames;
        }
        if (e.kept) ++keptSeen_;
    }
    e.seenInFrame = frame_;
    return {e.stillFrames >= kStillFrames, e.kept};
}

void StillTracker::keepStillOnes() {
    keptCount_ = 0;
    for (auto at = entries_.begin(); at != entries_.end();) {
        Entry& e = at->second;
        if (e.seenInFrame != frame_) {
            at = entries_.erase(at);
            continue;
        }
        e.kept = e.stillFrames >= kStillFrames;
        keptCount_ += e.kept ? 1 : 0;
        ++at;
    }
    keptSeen_ = keptCount_;
    keptChanged_ = false;
}

}  // namespace busway
