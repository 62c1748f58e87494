#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace busway {

// The seed of the game's random numbers: the one given on the command line; else 1 headless,
// so runs repeat; else (the windowed game) a fresh one from `entropy`, so rewards differ from
// one start to the next.
std::uint64_t sessionSeed(std::optional<std::uint64_t> given, bool headless,
                          const std::function<std::uint64_t()>& entropy);

// The operating system's random source mixed with the clock.
std::uint64_t systemEntropy();

}  // namespace busway
