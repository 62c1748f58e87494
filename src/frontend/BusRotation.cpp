/*
 * Spins the object by elapsed time: a 0.02 s frame turns it 0.6 degrees.
 */
#include "frontend/BusRotation.h"

#include "frontend/Spin.h"
#include "platform/core/Time.h"

namespace busway {

void BusRotation::onFrame() {
    spinAboutOwnAxis(transform(), glm::vec3(0.0f, 1.0f, 0.0f), kDegreesPerSecond * Time::delta());
}

}  // namespace busway
