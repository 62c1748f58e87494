/*
 * Adds two layers of noise to a saved position. onStart has to run before onFrame, since it saves
 * that position and gives the four noise sources their speeds.
 */
#include "level/CameraShake.h"

namespace busway {

void CameraShake::describe(Describe<CameraShake>& d) {
    d.field("bigRadius", &CameraShake::bigRadius);
    d.field("bigSpeed", &CameraShake::bigSpeed);
    d.field("smallRadius", &CameraShake::smallRadius);
    d.field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::onStart() {
    initPos = transform().position();
    // Created in this order: each draws its starting point from the shared generator.
    noiseBigX = Noise(bigSpeed);
    noiseBigY = Noise(bigSpeed);
    noiseSmallX = Noise(smallSpeed);
    noiseSmallY = Noise(smallSpeed);
}

void CameraShake::onFrame() {
    const float bx = noiseBigX.next();
    const float sx = noiseSmallX.next();
    const float by = noiseBigY.next();
    const float sy = noiseSmallY.next();
    const glm::vec3 offset{bx * bigRadius + sx * smallRadius, by * bigRadius + sy * smallRadius,
                           0.0f};
    // Worked out from the saved position, not the current one, so the offsets do not add up from
    // frame to frame.
    transform().setPosition(initPos + offset);
}

}  // namespace busway
