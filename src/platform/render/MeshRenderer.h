#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Describe.h"

namespace busway {

// Draws a mesh asset at its object's world pose (scale included) with a material asset, tinted
// by `color`. The renderer draws the enabled ones on active objects; headless runs ignore them.
//
// Scene fields: mesh ("mesh/box"), material ("material/plain"), color ([1, 1, 1, 1]),
// castShadows (true).
class MeshRenderer : public Behaviour {
    BUSWAY_COMPONENT(MeshRenderer)

  public:
    static void describe(Describe<MeshRenderer>& d);

    MeshRef mesh{"mesh/box"};
    MaterialRef material{"material/plain"};
    Color color{1.0f};
    bool castShadows = true;
};

}  // namespace busway
