#pragma once

#include <vector>

#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace busway {

// Gives the traffic cars their colliders one second of game time into the level (the level
// starts frozen, so that is one second after the objective dialog closes).
class EnableTrafficColliders : public Script {
    BUSWAY_COMPONENT(EnableTrafficColliders)

    static constexpr float kDelaySeconds = 1.0f;

    std::vector<Ref<BoxCollider>> trafficCars;

    void onStart() override;
    void EnableBoxCollidersOfTrafficCars();

    static void describe(Describe<EnableTrafficColliders>& d);
};

}  // namespace busway
