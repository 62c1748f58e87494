#pragma once

#include <cstdint>

namespace busway {

// A small seedable generator with the same sequence on every platform (the standard
// distributions are implementation-defined, so they are not used).
class Random {
  public:
    explicit Random(std::uint64_t seed = 1);
    void seed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform between the two bounds, both included (in either order).
    float range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float value();

    // The game's shared generator, seeded at launch; main thread only.
    static Random& global();

  private:
    std::uint64_t next();

    std::uint64_t state_[4];
};

// Smooth 2D gradient noise in [0, 1]: 0.5 on every integer lattice point, continuous and the same
// for the same input everywhere.
float perlinNoise(float x, float y);

}  // namespace busway
