#pragma once

#include "platform/core/Script.h"

namespace busway {

// Where a boarding passenger's path ends: counts it for the intermediate bays and removes it.
class PassengerEndPosition : public Script {
    BUSWAY_COMPONENT(PassengerEndPosition)

    static void describe(Describe<PassengerEndPosition>& d);

    void onTriggerEnter(Collider& other) override;
};

// Adds one to `counter` and hides the figure when `other` is a passenger.
void countPassenger(Collider& other, int& counter);

}  // namespace busway
