#include "missions/BusInUse.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/StoreKeys.h"

namespace busway {

std::optional<std::size_t> busInUse() {
    const int number =
        Engine::current().store().getInt(keys::SelectedVehicle, keys::fallback::SelectedVehicle);
    if (number < 1 || number > 4) return std::nullopt;
    return static_cast<std::size_t>(number - 1);
}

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
