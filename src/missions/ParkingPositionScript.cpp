/*
 * Runs a bus stop through the shared bay functions, which receive this script itself; start, frame
 * and trigger events are passed straight on. The stop's own part is three methods registered by
 * name. ActivateParking locks the bay and offers the door button, DoorOpenButtonClicked starts the
 * passenger's walk, and DriveBusAgain gives the buses back, shows the next objective and destroys
 * the bay.
 */
#include "missions/ParkingPositionScript.h"

#include "missions/BusStopBay.h"
#include "platform/core/Engine.h"

namespace busway {

void ParkingPositionScript::describe(Describe<ParkingPositionScript>& d) {
    d.field("isInParkingPosition", &ParkingPositionScript::isInParkingPosition);
    d.field("isReadyTostartParking", &ParkingPositionScript::isReadyTostartParking);
    d.field("parkingImage", &ParkingPositionScript::parkingImage);
    d.field("MainCamera", &ParkingPositionScript::MainCamera);
    d.field("ParkingCamera", &ParkingPositionScript::ParkingCamera);
    d.field("Buses", &ParkingPositionScript::Buses);
    d.field("OpenGateButton", &ParkingPositionScript::OpenGateButton);
    d.field("isPassengerIsInTheBus", &ParkingPositionScript::isPassengerIsInTheBus);
    d.field("FinalPosition", &ParkingPositionScript::FinalPosition);
    d.method("DoorOpenButtonClicked", &ParkingPositionScript::DoorOpenButtonClicked);
    d.method("ActivateParking", &ParkingPositionScript::ActivateParking);
    d.method("DriveBusAgain", &ParkingPositionScript::DriveBusAgain);
}

void ParkingPositionScript::onStart() {
    bay::start(*this);
}
void ParkingPositionScript::onFrame() {
    bay::frameStep(*this);
}
void ParkingPositionScript::onTriggerEnter(Collider& other) {
    bay::enter(*this, other);
}
void ParkingPositionScript::onTriggerExit(Collider& other) {
    bay::exit(*this, other);
}

void ParkingPositionScript::ActivateParking() {
    bay::lock(*this);
    OpenGateButton->setActive(true);
    // Child 0 is picked by position, so reordering the bay's children changes what is hidden here;
    // the arrow is found by name.
    transform().child(0).object().setActive(false);
    bay::namedChild(object(), "arrow").setActive(false);
}

void ParkingPositionScript::DoorOpenButtonClicked() {
    bay::startPassengerWalk(object());
    // The button goes away with the press, so it can't start the walk a second time.
    OpenGateButton->setActive(false);
}

void ParkingPositionScript::DriveBusAgain() {
    isPassengerIsInTheBus = true;
    MainCamera->setActive(true);
    ParkingCamera->setActive(false);
    bay::releaseBuses(Buses);
    // The bay goes with the bus still inside, so no exit would ever hide its gauge.
    parkingImage->object().setActive(false);
    FinalPosition->setActive(true);
    // This comes last because the steps above still use the bay's fields.
    Engine::current().destroy(object());
}

}  // namespace busway
