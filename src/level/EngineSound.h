#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/Script.h"
#include "platform/vehicle/VehicleController.h"

namespace busway {

// The bus's engine note: every frame, the pitch of the audio source on this object follows the
// bus's speed, from `idlePitch` standing still to `topPitch` at `topSpeed` (m/s, either way;
// 0 means the bus's own governed top speed) and no higher, and its volume rises from
// `idleVolume` by up to `throttleVolume` with the throttle. It sits on the bus or on a child of
// it, next to a looping engine clip.
class EngineSound : public Script {
    BUSWAY_COMPONENT(EngineSound)

  public:
    static void describe(Describe<EngineSound>& d);

    float idlePitch = 0.8f;
    float topPitch = 2.0f;
    float topSpeed = 0.0f;
    float idleVolume = 0.55f;
    float throttleVolume = 0.25f;

    void onStart() override;
    void onFrame() override;

  private:
    void follow();

    Ref<VehicleController> bus_;
    Ref<AudioSource> source_;
};

}  // namespace busway
