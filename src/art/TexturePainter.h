#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/AssetRegistry.h"

namespace busway::art {

// A repeatable hash of a lattice point: 0..1.
float latticeHash(int x, int y, std::uint32_t seed);

// Smooth value noise over the uv square that repeats at its edges, so textures tile: `period`
// lattice cells across at the coarsest octave, each further octave twice as fine and half as
// strong. The lattices are made once; sampling only interpolates. 0..1.
class TilingNoise {
  public:
    TilingNoise(int period, int octaves, std::uint32_t seed);
    float operator()(glm::vec2 uv) const;

  private:
    struct Octave {
        int period;
        float weight;
        std::vector<float> lattice;
    };
    std::vector<Octave> octaves_;
};

// Fills a size x size texture; `colourAt` takes the pixel's centre in 0..1 and returns 0..1
// RGB. It is called from several threads at once, so it must only read what it captures.
TextureData paintTexture(int size, const std::function<glm::vec3(glm::vec2 uv)>& colourAt);

}  // namespace busway::art
