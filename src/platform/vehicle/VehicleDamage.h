#pragma once

#include "platform/core/Describe.h"

namespace busway {

// A vehicle's damage state as far as the game uses it: whether the player may repair it. The
// vehicle manager allows repairs only on the bus in use.
class VehicleDamage : public Behaviour {
    BUSWAY_COMPONENT(VehicleDamage)

  public:
    static void describe(Describe<VehicleDamage>& d);

    bool repairAllowed = true;
};

}  // namespace busway
