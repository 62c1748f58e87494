/*
 * Counts for each drawn thing the sightings it has gone unchanged, and tallies the kept things
 * seen in a frame against the number kept. A frame runs beginFrame, then observe for each thing,
 * then keepStillOnes if the picture is redrawn, which relies on that frame's sightings. The
 * records sit in a vector, with a map from id to index that reorder rebuilds whenever it moves
 * them.
 */
#include "platform/render/StillTracker.h"

#include <algorithm>

namespace busway {

void StillTracker::beginFrame() {
    lookedUp_ = lookedUpThisFrame_;
    // Comes before frame_ advances, since reorder picks out the things seen in the frame just
    // ended.
    if (outOfOrder_) reorder(false);
    outOfOrder_ = false;
    ++frame_;
    keptSeen_ = 0;
    next_ = 0;
    seen_ = 0;
    lookedUpThisFrame_ = 0;
}

StillTracker::Entry& StillTracker::find(const void* id, std::uintptr_t look,
                                        const glm::mat4& model, bool& added) {
    added = false;
    if (next_ < entries_.size() && entries_[next_].id == id) return entries_[next_++];
    ++lookedUpThisFrame_;
    const auto [at, isNew] = places_.try_emplace(id, entries_.size());
    if (isNew) {
        added = true;
        entries_.push_back({id, model, look});
    }
    // Skipping records (things not drawn this frame) keeps the order; going back breaks it.
    outOfOrder_ = outOfOrder_ || isNew || at->second < next_;
    next_ = at->second + 1;
    return entries_[at->second];
}

StillTracker::Seen StillTracker::observe(const void* id, std::uintptr_t look,
                                         const glm::mat4& model) {
    bool added = false;
    Entry& e = find(id, look, model, added);
    if (!added) {
        if (e.model != model || e.look != look) {
            keptChanged_ = keptChanged_ || e.kept;
            e.model = model;
            e.look = look;
            e.stillFrames = 0;
        } else if (e.stillFrames < kStillFrames) {
            // A new thing starts at 0, so it counts as still at its 31st sighting if nothing
            // changes; frames that do not see it leave the count alone.
            ++e.stillFrames;
        }
        if (e.kept) ++keptSeen_;
    }
    e.seenInFrame = frame_;
    e.seenAt = seen_++;
    return {e.stillFrames >= kStillFrames, e.kept};
}

void StillTracker::reorder(bool dropUnseen) {
    const auto seenLast = [this](const Entry& e) { return e.seenInFrame == frame_; };
    const auto unseen = std::stable_partition(entries_.begin(), entries_.end(), seenLast);
    std::sort(entries_.begin(), unseen,
              [](const Entry& a, const Entry& b) { return a.seenAt < b.seenAt; });
    if (dropUnseen) entries_.erase(unseen, entries_.end());
    places_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        places_.emplace(entries_[i].id, i);
}

void StillTracker::keepStillOnes() {
    reorder(true);
    keptCount_ = 0;
    for (Entry& e : entries_) {
        e.kept = e.stillFrames >= kStillFrames;
        keptCount_ += e.kept ? 1 : 0;
    }
    // The records left were all seen this frame, so every kept one counts as seen.
    keptSeen_ = keptCount_;
    keptChanged_ = false;
    outOfOrder_ = false;
}

}  // namespace busway
