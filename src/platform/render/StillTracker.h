#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace busway {

// Tells which drawn things have stood still long enough to go into a kept picture (the sun's
// shadow map of the town, drawn once and reused), and when that picture must be redrawn because
// one of the things it holds moved, changed its look or went away.
//
// Things come in much the same order every frame (the scene's hierarchy order), so their
// records are kept in that order and each is looked for first where the last one ended; only
// things found elsewhere are looked up. New things, or things seen out of order, put the records
// in the new order the next frame.
class StillTracker {
  public:
    // Frames without a change after which a thing counts as still.
    static constexpr int kStillFrames = 30;

    struct Seen {
        bool still;  // unchanged for kStillFrames frames
        bool kept;   // in the kept picture
    };

    void beginFrame();
    // Thing `id`, drawn this frame at `model`; `look` stands for whatever else the kept picture
    // shows of it (its mesh, whether it casts a shadow).
    Seen observe(const void* id, std::uintptr_t look, const glm::mat4& model);
    // Every kept thing seen this frame, and none moved or changed since the last keepStillOnes.
    bool keptUnchanged() const { return !keptChanged_ && keptSeen_ == keptCount_; }
    // The picture is being redrawn: the things still this frame are the kept ones from now on,
    // and those not seen this frame are forgotten.
    void keepStillOnes();

    // Things of the last frame that were not where the records' order put them.
    std::size_t lookedUp() const { return lookedUp_; }

  private:
    struct Entry {
        const void* id;
        glm::mat4 model;
        std::uintptr_t look;
        int stillFrames = 0;
        bool kept = false;
        unsigned seenInFrame = 0;
        std::size_t seenAt = 0;  // its place among the things of the frame it was seen in
    };
    Entry& find(const void* id, std::uintptr_t look, const glm::mat4& model, bool& added);
    // Puts the records in the order their things were seen this frame, those unseen after them
    // (or dropped when `dropUnseen`), and indexes them anew.
    void reorder(bool dropUnseen);

    std::vector<Entry> entries_;
    std::unordered_map<const void*, std::size_t> places_;  // of each id in entries_
    std::size_t next_ = 0;  // where the next thing is looked for first
    std::size_t seen_ = 0;  // things seen this frame
    std::size_t lookedUp_ = 0;
    std::size_t lookedUpThisFrame_ = 0;
    bool outOfOrder_ = false;  // this frame saw a new thing, or one before the last one's record
    unsigned frame_ = 0;
    std::size_t keptCount_ = 0;
    std::size_t keptSeen_ = 0;
    bool keptChanged_ = false;  // until the next keepStillOnes
};

}  // namespace busway
