#pragma once

#include "platform/core/Script.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Image.h"

namespace busway {

// The hotel's arrival bay. The bus ("sitcar") standing in it fills the gauge by game time; once
// full the bus is parked (frozen, controls hidden), the exit button and the objective dialog show
// and the guidance turns towards the valet. Anything leaving the bay empties the gauge and turns
// the guidance back to the bay; the hand-over switches the bay's collider off for good.
class HotelParkingScript final : public Script {
    BUSWAY_COMPONENT(HotelParkingScript)

    static void describe(Describe<HotelParkingScript>& d);

    Ref<Image> parkingimage;
    bool isparkingtrue = false;
    Ref<PhysicsBody> car1, car2, car3, car4;
    Ref<SceneObject> parkingimageobject;
    Ref<SceneObject> exitcarbutton;
    Ref<SceneObject> hotelparkingpath;
    Ref<SceneObject> hotelparkingobjectivedialouge;
    Ref<SceneObject> parkingboypath;

    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void PlayerParkingPostionTransform();
    void OKhotelparkingobjectivedialougeclicked();
};

}  // namespace busway
