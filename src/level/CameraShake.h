#pragma once

#include "level/Noise.h"
#include "platform/core/Script.h"

namespace busway {

// Wanders its object round where it started, in world x and y, with a slow wide layer of noise
// and a fast narrow one on top.
class CameraShake : public Script {
    BUSWAY_COMPONENT(CameraShake)

    glm::vec3 initPos{0.0f};
    float bigRadius = 3.0f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.0f;
    Noise noiseBigX;
    Noise noiseBigY;
    Noise noiseSmallX;
    Noise noiseSmallY;

    void onStart() override;
    void onFrame() override;

    static void describe(Describe<CameraShake>& d);
};

}  // namespace busway
