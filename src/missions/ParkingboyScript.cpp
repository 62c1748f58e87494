/*
 * Stages the meeting with the valet in three steps. The walker entering the trigger opens the
 * dialog, its OK button switches to the parking camera and starts the key sequence, and a delayed
 * call brings back the main camera with the valet in control. The key sequence and the delayed
 * call run side by side, tied together only by their two time constants. The last step also
 * rewrites ExitCarScript's player fields.
 */
#include "missions/ParkingboyScript.h"

#include "missions/DrivingCamera.h"
#include "missions/ExitCarScript.h"
#include "missions/FirstColliderTag.h"
#include "missions/HotelParkingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/Tags.h"

namespace busway {

void ParkingboyScript::describe(Describe<ParkingboyScript>& d) {
    d.field("fakeparkingboy", &ParkingboyScript::fakeparkingboy);
    d.field("parkingboyoriginal", &ParkingboyScript::parkingboyoriginal);
    d.field("myplayer", &ParkingboyScript::myplayer);
    d.field("parkingboydialouge", &ParkingboyScript::parkingboydialouge);
    d.field("parkingboycamerapivot", &ParkingboyScript::parkingboycamerapivot);
    d.field("parkingboypath", &ParkingboyScript::parkingboypath);
    d.field("finalparkingpath", &ParkingboyScript::finalparkingpath);
    d.field("parkingboyoriginalcom", &ParkingboyScript::parkingboyoriginalcom);
    d.field("arrow", &ParkingboyScript::arrow);
    d.field("parkingcharacters", &ParkingboyScript::parkingcharacters);
    d.field("parkingcamera", &ParkingboyScript::parkingcamera);
    d.field("maincamerahandle", &ParkingboyScript::maincamerahandle);
    d.field("businessmankey", &ParkingboyScript::businessmankey);
    d.field("valletboykey", &ParkingboyScript::valletboykey);
    d.method("parkingboyokbuttonclicked", &ParkingboyScript::parkingboyokbuttonclicked);
    d.method("parkingboyscripthandler", &ParkingboyScript::parkingboyscripthandler);
    d.sequence("keychange", &ParkingboyScript::keychange);
}

void ParkingboyScript::onTriggerEnter(Collider& other) {
    if (!firstColliderTagged(other, tags::parkingboy)) return;
    parkingboydialouge->setActive(true);
    Log::info("parking boy is here");
}

void ParkingboyScript::parkingboyokbuttonclicked() {
    parkingcharacters->setActive(true);
    // The sequence waits on its own while this method carries on: the key changes hands at 1.2 s,
    // which leaves 1.8 s of the scene before the hand-over at 3 s.
    startSequence(keychange());
    parkingcamera->setActive(true);
    for (const Ref<SceneObject>* hidden :
         {&parkingboydialouge, &fakeparkingboy, &myplayer, &parkingboypath, &arrow})
        (*hidden)->setActive(false);
    // With this box off, walking into it again can't reopen the dialog; the arrival objective's
    // box is switched off with it.
    Ref<BoxCollider>(object().get<BoxCollider>())->setEnabled(false);
    Ref<HotelParkingScript> arrival = Engine::current().findOfType<HotelParkingScript>();
    Ref<BoxCollider>(arrival->object().get<BoxCollider>())->setEnabled(false);
    // The parking camera has the view until parkingboyscripthandler() reverses both switches.
    maincamerahandle->setActive(false);
    // The call is made by name, so the string must match the method registered in describe().
    invoke("parkingboyscripthandler", kHandOver);
}

Sequence ParkingboyScript::keychange() {
    businessmankey->setActive(true);
    co_await waitSeconds(kKeySwap);
    businessmankey->setActive(false);
    valletboykey->setActive(true);
}

void ParkingboyScript::parkingboyscripthandler() {
    parkingcamera->setActive(false);
    maincamerahandle->setActive(true);
    parkingcharacters->setActive(false);
    parkingboyoriginal->setActive(true);
    // Without a new target the camera controller would stay on the pivot it had before the scene.
    cameraController().target = parkingboycamerapivot;
    finalparkingpath->setActive(true);
    Ref<ExitCarScript> exit = Engine::current().findOfType<ExitCarScript>();
    // Both fields must change together, or ExitCarScript would hold the valet in one and the
    // earlier walker in the other.
    exit->player = parkingboyoriginal;
    exit->playerCom = parkingboyoriginalcom;
}

}  // namespace busway
