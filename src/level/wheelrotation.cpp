/*
 * Turns four wheels by one shared rotation each frame, at a fixed rate that does not depend on how
 * fast the car moves.
 */
#include "level/wheelrotation.h"

#include "platform/core/Time.h"

namespace busway {

void wheelrotation::describe(Describe<wheelrotation>& d) {
    d.field("wheelFR", &wheelrotation::wheelFR);
    d.field("wheelFL", &wheelrotation::wheelFL);
    d.field("wheelRR", &wheelrotation::wheelRR);
    d.field("wheelRL", &wheelrotation::wheelRL);
}

void wheelrotation::onFrame() {
    // Scaled by frame time: a 0.02 s frame turns the wheels 20 degrees.
    const glm::quat spin =
        glm::angleAxis(glm::radians(kDegreesPerSecond * Time::delta()), glm::vec3(1, 0, 0));
    for (const Ref<SceneObject>* wheel : {&wheelFR, &wheelFL, &wheelRR, &wheelRL}) {
        Transform& t = (*wheel)->transform();
        // Right-multiplied: about the wheel's own x axis, however it is mounted.
        t.setLocalRotation(t.localRotation() * spin);
    }
}

}  // namespace busway
