#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/DrawBatches.h"

namespace busway {

// Puts a frame's drawables into draw order (drawOrderLess; like ones in the order they came),
// starting from the last frame's order: most of a town is the same from frame to frame, so the
// sort is mostly a check that the last order still holds.
class DrawOrder {
  public:
    void sort(std::vector<Drawable>& drawables);

  private:
    std::vector<std::uint32_t> order_;  // last frame's: the places of the drawables as they came
    std::vector<Drawable> sorted_;
};

}  // namespace busway
