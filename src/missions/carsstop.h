#pragma once

#include "platform/core/Script.h"

namespace busway {

// A stop zone on the road: a traffic car ("trafficstop") inside it waits. Its coming and going
// also stops and restarts the wheel spin of every traffic car that has met the player's vehicle.
class carsstop : public Script {
    BUSWAY_COMPONENT(carsstop)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace busway
