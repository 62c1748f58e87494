#pragma once

#include "platform/core/Script.h"

namespace busway {

// Where an alighting passenger's path ends at the final stop: counts it for the final bays.
class PassengerEndPositionFinalPosition : public Script {
    BUSWAY_COMPONENT(PassengerEndPositionFinalPosition)

    static void describe(Describe<PassengerEndPositionFinalPosition>& d);

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
