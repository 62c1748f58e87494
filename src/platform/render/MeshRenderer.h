#pragma once

#include <cstdint>

#include "platform/core/Assets.h"
#include "platform/core/Describe.h"

namespace busway {

// Draws a mesh asset at its object's world pose (scale included) with a material asset, tinted
// by `color`. The renderer draws the enabled ones on active objects; headless runs ignore them.
//
// A renderer on `layer` N is drawn only by cameras whose cullingMask has bit N (layer 0 by
// every camera unless it says otherwise), so a minimap can show what the driver does not see.
//
// Scene fields: mesh ("mesh/box"), material ("material/plain"), color ([1, 1, 1, 1]),
// castShadows (true), layer (0, up to 31).
class MeshRenderer final : public Behaviour {
    BUSWAY_COMPONENT(MeshRenderer)

  public:
    static void describe(Describe<MeshRenderer>& d);

    MeshRef mesh{"mesh/box"};
    MaterialRef material{"material/plain"};
    Color color{1.0f};
    bool castShadows = true;
    int layer = 0;

    // The cullingMask bit of `layer`; none for a layer out of range.
    std::uint32_t layerBit() const { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace busway
