/*
 * Ends the route at the last bay by running the shared bay steps on this class's own fields. The
 * frame step fills the gauge and calls ActivateParking, a delayed call opens the door, and the
 * passenger counted in PassengerCount makes the frame step call DriveBusAgain.
 */
#include "missions/FinalPositionScript.h"

#include "level/GameplayScript.h"
#include "missions/BusStopBay.h"

namespace busway {

void FinalPositionScript::describe(Describe<FinalPositionScript>& d) {
    d.field("isInParkingPosition", &FinalPositionScript::isInParkingPosition);
    d.field("isReadyTostartParking", &FinalPositionScript::isReadyTostartParking);
    d.field("parkingImage", &FinalPositionScript::parkingImage);
    d.field("MainCamera", &FinalPositionScript::MainCamera);
    d.field("ParkingCamera", &FinalPositionScript::ParkingCamera);
    d.field("Buses", &FinalPositionScript::Buses);
    d.field("isPassengerIsInTheBus", &FinalPositionScript::isPassengerIsInTheBus);
    d.field("Characters", &FinalPositionScript::Characters);
    d.method("DoorOpenButtonClicked", &FinalPositionScript::DoorOpenButtonClicked);
    d.method("ActivateParking", &FinalPositionScript::ActivateParking);
    d.method("DriveBusAgain", &FinalPositionScript::DriveBusAgain);
}

void FinalPositionScript::onStart() {
    // Resets the flags and the count, so values the scene gives those flags do not last past the
    // start.
    bay::start(*this);
}
void FinalPositionScript::onFrame() {
    bay::frameStep(*this);
}
void FinalPositionScript::onTriggerEnter(Collider& other) {
    bay::enter(*this, other);
}
void FinalPositionScript::onTriggerExit(Collider& other) {
    bay::exit(*this, other);
}

void FinalPositionScript::ActivateParking() {
    // Sets isReadyTostartParking, which keeps the frame step from calling this method again.
    bay::lock(*this);
    bay::namedChild(object(), "arrow").setActive(false);
    // Found by index, so the bay's first child has to remain the object meant to vanish here.
    transform().child(0).object().setActive(false);
    // Game time: a paused game keeps the door shut.
    invoke("DoorOpenButtonClicked", kDoorDelaySeconds);
}

void FinalPositionScript::DoorOpenButtonClicked() {
    // Shown before the walk starts, so that the walker is active when its mover and animator are
    // switched on.
    Characters->setActive(true);
    bay::startPassengerWalk(object());
}

// The buses stay locked and the fixed camera on; the controller takes the level from here.
void FinalPositionScript::DriveBusAgain() {
    // Set before the level completes; otherwise the frame step would report completion on each
    // later frame, as PassengerCount stays at 1 or more.
    isPassengerIsInTheBus = true;
    GameplayScript::instance->LevelCompleted();
}

}  // namespace busway
