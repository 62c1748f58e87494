#include "missions/DrivingCamera.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace busway {

VehicleCameraController& cameraController() {
    // Through a handle: a level without a driving camera gets one fault line, not a crash.
    Ref<VehicleCameraController> camera = Engine::current().findOfType<VehicleCameraController>();
    return *camera;
}

void followWithCamera(SceneObject& pivot, bool followVelocity) {
    VehicleCameraController& camera = cameraController();
    camera.target = &pivot;
    camera.smoothFollow.followVelocity = followVelocity;
}

}  // namespace busway
