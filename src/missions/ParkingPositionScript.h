#pragma once

#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// An intermediate bus-stop bay. Standing in it for one second of game time locks the buses and
// shows the door button; one passenger counted by a PassengerEndPosition finishes the stop and
// hands over to the next objective.
class ParkingPositionScript final : public Script {
    BUSWAY_COMPONENT(ParkingPositionScript)

    static void describe(Describe<ParkingPositionScript>& d);

    bool isInParkingPosition = false;
    bool isReadyTostartParking = false;
    Ref<Image> parkingImage;
    Ref<SceneObject> MainCamera;
    Ref<SceneObject> ParkingCamera;
    std::vector<Ref<SceneObject>> Buses;
    Ref<SceneObject> OpenGateButton;
    // Passengers boarded since an intermediate bay last started; shared by all of them.
    static inline int PassengerCount = 0;
    bool isPassengerIsInTheBus = false;
    Ref<SceneObject> FinalPosition;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void ActivateParking();
    void DoorOpenButtonClicked();
    void DriveBusAgain();
};

}  // namespace busway
