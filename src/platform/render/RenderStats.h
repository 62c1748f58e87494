#pragma once

#include <array>
#include <cstdint>

namespace busway {

// What the last frame cost to draw, for the developer's overlay.
struct RenderStats {
    struct Pass {
        const char* name;
        double cpuMilliseconds = 0;
        double gpuMilliseconds = 0;  // a few frames late; 0 while GPU timing is off
    };
    enum PassIndex : std::size_t { kShadow, kScene, kUi, kPassCount };

    std::array<Pass, kPassCount> passes{{{"shadow"}, {"scene"}, {"ui"}}};
    int draws = 0;  // instanced mesh draws (the UI's and the sky's calls aside)
    std::int64_t triangles = 0;
};

}  // namespace busway
