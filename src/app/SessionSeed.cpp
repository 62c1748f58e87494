/*
 * Picks a seed: a given one wins, even 0, and entropy is called only for a windowed session
 * without one. systemEntropy() joins two device draws as high and low halves, then mixes in the
 * clock.
 */
#include "app/SessionSeed.h"

#include <chrono>
#include <random>

namespace busway {

std::uint64_t sessionSeed(std::optional<std::uint64_t> given, bool headless,
                          const std::function<std::uint64_t()>& entropy) {
    if (given) return *given;
    return headless ? 1 : entropy();
}

std::uint64_t systemEntropy() {
    std::random_device device;
    const std::uint64_t os = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    const auto clock = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return os ^ (clock * 0x9E3779B97F4A7C15ull);
}

}  // namespace busway
