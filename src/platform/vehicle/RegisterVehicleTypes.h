#pragma once

namespace busway {

// Makes the vehicle controller, telemetry and damage types known to scene files (the camera
// types register with the camera and character types).
void registerVehicleTypes();

}  // namespace busway
