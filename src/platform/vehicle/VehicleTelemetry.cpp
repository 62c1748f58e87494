/*
 * Ties the telemetry display's vehicle reference to its scene field name.
 */
#include "platform/vehicle/VehicleTelemetry.h"

namespace busway {

void VehicleTelemetry::describe(Describe<VehicleTelemetry>& d) {
    d.field("target", &VehicleTelemetry::target);
}

}  // namespace busway
