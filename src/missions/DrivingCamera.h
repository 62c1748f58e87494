#pragma once

namespace busway {

class SceneObject;
class VehicleCameraController;

// The driving camera's controller, found by type (a disabled one too).
VehicleCameraController& cameraController();
// Points the driving camera at `pivot`, with smooth follow by velocity on or off: off behind a
// walker, on behind a bus.
void followWithCamera(SceneObject& pivot, bool followVelocity);

}  // namespace busway
