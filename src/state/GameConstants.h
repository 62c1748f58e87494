#pragma once

#include <cstdint>

namespace busway {

// Values that live as long as the process and keep their value across scene loads.
struct GameConstants {
    // The environment picked on the mode road for the next level; nothing reads it yet.
    static inline std::int32_t enviormentNo = 1;
};

}  // namespace busway
