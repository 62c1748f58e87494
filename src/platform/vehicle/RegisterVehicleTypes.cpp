/*
 * Passes the three vehicle types to registerType; nothing here is registered until
 * registerVehicleTypes() is called.
 */
#include "platform/vehicle/RegisterVehicleTypes.h"

#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleTelemetry.h"

namespace busway {

void registerVehicleTypes() {
    registerType<VehicleController>();
    registerType<VehicleTelemetry>();
    registerType<VehicleDamage>();
}

}  // namespace busway
