/*
 * Schedules one delayed call at the start, which enables the listed box colliders.
 */
#include "level/EnableTrafficColliders.h"

namespace busway {

void EnableTrafficColliders::describe(Describe<EnableTrafficColliders>& d) {
    d.field("trafficCars", &EnableTrafficColliders::trafficCars);
    d.method("EnableBoxCollidersOfTrafficCars",
             &EnableTrafficColliders::EnableBoxCollidersOfTrafficCars);
}

void EnableTrafficColliders::onStart() {
    // The method is given by name, the same string that describe registers, so change both
    // together.
    invoke("EnableBoxCollidersOfTrafficCars", kDelaySeconds);
}

void EnableTrafficColliders::EnableBoxCollidersOfTrafficCars() {
    for (const Ref<BoxCollider>& collider : trafficCars)
        collider->setEnabled(true);
}

}  // namespace busway
