#pragma once

#include "platform/core/Describe.h"

namespace busway {

// A glow drawn where its object's light source sits (back lights, police lights). Scripts switch
// it with setEnabled; a renderer draws the enabled ones.
//
// Scene fields: color ([1, 1, 1, 1]), brightness (1).
class LensFlare final : public Behaviour {
    BUSWAY_COMPONENT(LensFlare)

  public:
    static void describe(Describe<LensFlare>& d);

    Color color{1.0f};
    float brightness = 1.0f;
};

}  // namespace busway
