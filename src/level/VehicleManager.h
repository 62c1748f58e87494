#pragma once

#include <vector>

#include "level/VehicleStandardInput.h"
#include "platform/core/Script.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTelemetry.h"

namespace busway {

// Decides at scene start which of the level's buses the player drives: the one whose number the
// garage stored. It activates that bus, hands it to the shared driving input and the driving
// camera, and leaves every other bus braked with no input.
class VehicleManager : public Script {
    BUSWAY_COMPONENT(VehicleManager)

    // The buses, in child order of the object tagged "Cars"; an entry is none for a child
    // without a vehicle controller.
    std::vector<Ref<VehicleController>> vehicles;
    // 0-based index of the bus to drive (bus number - 1).
    int defaultVehicle = 0;
    Ref<VehicleCameraController> cameraController;
    // The shared input and telemetry on this object replace the buses' own ones.
    bool overrideVehicleComponents = true;
    int m_currentVehicleIdx = -1;
    Ref<VehicleController> m_currentVehicle;
    Ref<VehicleStandardInput> m_commonInput;
    Ref<VehicleTelemetry> m_commonTelemetry;

    void AssignCars();
    // A negative index leaves no bus selected; one past the buses changes nothing.
    void SelectVehicle(int vehicleIdx);
    void EnableVehicle(VehicleController* vehicle);
    void DisableVehicle(VehicleController* vehicle);
    void SetupVehicleComponents(VehicleController& vehicle, bool enabled);

    void onEnable() override;
    void onStart() override;

    static void describe(Describe<VehicleManager>& d);

  private:
    int storedBusIndex() const;
};

}  // namespace busway
