#pragma once

namespace busway {

// Makes the camera, lens flare, vehicle view and camera, walking character and joystick types
// known to scene files.
void registerCameraAndCharacterTypes();

}  // namespace busway
