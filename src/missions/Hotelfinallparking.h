#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// The hotel's final bay. The bus ("sitcar") standing in it fills the gauge by game time; once
// full, every frame while it stays the bus in use is frozen, the controls hidden, and its camera
// pivot turned 0.5 degree so the camera circles the parked bus. Anything leaving empties the
// gauge and stops the circling; the bus stays frozen. The bay does not end the level: a
// completion zone where the bus stands does.
class Hotelfinallparking : public Script {
    BUSWAY_COMPONENT(Hotelfinallparking)

    static void describe(Describe<Hotelfinallparking>& d);

    static constexpr float kCircleDegreesPerFrame = 0.5f;

    Ref<Image> parkingimage;
    bool Isfinalparking = false;
    Ref<SceneObject> car1, car2, car3, car4;
    Ref<SceneObject> car1com, car2com, car3com, car4com;

    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace busway
