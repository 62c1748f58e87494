#pragma once

#include "platform/core/Describe.h"
#include "platform/vehicle/VehicleController.h"

namespace busway {

// The vehicle whose readings a telemetry display shows. The vehicle manager enables it and hands
// it the bus in use (none when no bus is driven); nothing in the game draws it yet.
class VehicleTelemetry : public Behaviour {
    BUSWAY_COMPONENT(VehicleTelemetry)

  public:
    static void describe(Describe<VehicleTelemetry>& d);

    Ref<VehicleController> target;
};

}  // namespace busway
