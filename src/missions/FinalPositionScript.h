#pragma once

#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// The last bus-stop bay. Once the buses are locked its door opens by itself, a passenger walks to
// the kerb, and the PassengerEndPositionFinalPosition that counts it lets the level complete.
class FinalPositionScript final : public Script {
    BUSWAY_COMPONENT(FinalPositionScript)

    static void describe(Describe<FinalPositionScript>& d);

    static constexpr float kDoorDelaySeconds = 1.5f;

    bool isInParkingPosition = false;
    bool isReadyTostartParking = false;
    Ref<Image> parkingImage;
    Ref<SceneObject> MainCamera;
    Ref<SceneObject> ParkingCamera;
    std::vector<Ref<SceneObject>> Buses;
    // Passengers alighted since a final bay last started; its own, apart from the boarding one.
    static inline int PassengerCount = 0;
    bool isPassengerIsInTheBus = false;
    Ref<SceneObject> Characters;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void ActivateParking();
    void DoorOpenButtonClicked();
    void DriveBusAgain();
};

}  // namespace busway
