/*
 * Parks the bus at the hotel and passes the player on to the valet. The trigger sets a flag, the
 * frame step fills the gauge while that flag is set, and the frame that reaches full runs the
 * parking. The dialog's OK then wakes the valet found in the level. The gauge image holds the
 * progress itself, so its fill decides both whether to go on filling and whether the bus is
 * parked.
 */
#include "missions/HotelParkingScript.h"

#include "level/GameplayScript.h"
#include "missions/BusInUse.h"
#include "missions/FirstColliderTag.h"
#include "missions/ParkingboyScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void HotelParkingScript::describe(Describe<HotelParkingScript>& d) {
    d.field("parkingimage", &HotelParkingScript::parkingimage);
    d.field("isparkingtrue", &HotelParkingScript::isparkingtrue);
    d.field("car1", &HotelParkingScript::car1);
    d.field("car2", &HotelParkingScript::car2);
    d.field("car3", &HotelParkingScript::car3);
    d.field("car4", &HotelParkingScript::car4);
    d.field("parkingimageobject", &HotelParkingScript::parkingimageobject);
    d.field("exitcarbutton", &HotelParkingScript::exitcarbutton);
    d.field("hotelparkingpath", &HotelParkingScript::hotelparkingpath);
    d.field("hotelparkingobjectivedialouge", &HotelParkingScript::hotelparkingobjectivedialouge);
    d.field("parkingboypath", &HotelParkingScript::parkingboypath);
    d.method("PlayerParkingPostionTransform", &HotelParkingScript::PlayerParkingPostionTransform);
    d.method("OKhotelparkingobjectivedialougeclicked",
             &HotelParkingScript::OKhotelparkingobjectivedialougeclicked);
}

void HotelParkingScript::onTriggerEnter(Collider& other) {
    if (!firstColliderTagged(other, tags::sitcar)) return;
    parkingimage->setEnabled(true);
    isparkingtrue = true;
}

// Takes any collider, without the tag check made on entry. Emptying the gauge also makes the
// parking possible again, as the next entry fills it from 0.
void HotelParkingScript::onTriggerExit(Collider&) {
    isparkingtrue = false;
    parkingimage->setFillAmount(0.0f);
    parkingimage->setEnabled(false);
    parkingimageobject->setActive(true);
    hotelparkingpath->setActive(true);
    parkingboypath->setActive(false);
}

// A frame that starts with a full gauge does nothing, so the parking runs once.
void HotelParkingScript::onFrame() {
    if (parkingimage->fillAmount() >= 1.0f || !isparkingtrue) return;
    // Adds the seconds since the last frame, so the gauge takes about one second to fill: at 50
    // frames per second each frame adds 0.02.
    parkingimage->setFillAmount(parkingimage->fillAmount() + Time::delta());
    PlayerParkingPostionTransform();
}

void HotelParkingScript::PlayerParkingPostionTransform() {
    // An exact test, which needs the image to hold its fill at 1: a step from 0.99 by 0.02 has to
    // be stored as 1.0, not 1.01. It also makes a call by name do nothing before the gauge is
    // full.
    if (parkingimage->fillAmount() != 1.0f) return;
    Ref<GameplayScript>(Engine::current().findOfType<GameplayScript>())->HideGameButtons();
    parkingimage->setEnabled(false);
    // With no bus selected nothing is frozen, yet the rest of the parking still goes ahead.
    if (const Ref<PhysicsBody> bus = forBusInUse<PhysicsBody>({&car1, &car2, &car3, &car4}))
        bus->setKinematic(true);
    parkingimageobject->setActive(false);
    exitcarbutton->setActive(true);
    hotelparkingpath->setActive(false);
    parkingboypath->setActive(true);
    hotelparkingobjectivedialouge->setActive(true);
}

void HotelParkingScript::OKhotelparkingobjectivedialougeclicked() {
    Ref<ParkingboyScript> valet = Engine::current().findOfType<ParkingboyScript>();
    valet->arrow->setActive(true);
    hotelparkingobjectivedialouge->setActive(false);
    // The valet's trigger is enabled only on this OK, along with the arrow that points to it.
    Ref<BoxCollider>(valet->object().get<BoxCollider>())->setEnabled(true);
}

}  // namespace busway
