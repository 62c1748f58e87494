#include "level/CameraAngleScript.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/Tags.h"

namespace busway {

void setCameraHeightOnBusEntry(const Collider& other, float height) {
    if (!other.object().compareTag(tags::sitcar)) return;
    // Through a handle: a level without a driving camera gets one fault line, not a crash.
    Ref<VehicleCameraController> camera = Engine::current().findOfType<VehicleCameraController>();
    camera->smoothFollow.height = height;
}

void CameraAngleScript::onTriggerEnter(Collider& other) {
    setCameraHeightOnBusEntry(other, kFollowHeight);
}

}  // namespace busway
