#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

namespace busway {

// Tells which drawn things have stood still long enough to go into a kept picture (the sun's
// shadow map of the town, drawn once and reused), and when that picture must be redrawn because
// one of the things it holds moved, changed its look or went away.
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

  private:
    struct Entry {
        glm::mat4 model;
        std::uintptr_t look;
        int stillFrames = 0;
        bool kept = false;
        unsigned seenInFrame = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    unsigned frame_ = 0;
    std::size_t keptCount_ = 0;
    std::size_t keptSeen_ = 0;
    bool keptChanged_ = false;  // until the next keepStillOnes
};

}  // namespace busway
