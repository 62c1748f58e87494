#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// The speedometer: reads the bus's speed that its physics step leaves in the store and shows it
// as a number and a needle angle.
class SpeedMeter : public Script {
    BUSWAY_COMPONENT(SpeedMeter)

    // The displayed speed: three times the metres per second, without sign.
    float BusSpeed = 0.0f;
    float maxSpeed = 100.0f;
    float maxAngle = -160.0f;
    float finalAngle = 0.0f;
    Ref<Text> busSpeedText;
    Ref<SceneObject> needle;

    void onFrame() override;

    static void describe(Describe<SpeedMeter>& d);
};

}  // namespace busway
