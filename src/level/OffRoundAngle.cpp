/*
 * Hands each entering collider to setCameraHeightOnBusEntry together with kFollowHeight.
 */
#include "level/OffRoundAngle.h"

#include "level/CameraAngleScript.h"

namespace busway {

void OffRoundAngle::onTriggerEnter(Collider& other) {
    setCameraHeightOnBusEntry(other, kFollowHeight);
}

}  // namespace busway
