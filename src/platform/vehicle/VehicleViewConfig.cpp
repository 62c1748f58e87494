/*
 * Hands one vehicle's viewing set-up to the driving camera. The described scene fields fill the
 * values, and applyTo then copies them over whatever the previous vehicle left there.
 */
#include "platform/vehicle/VehicleViewConfig.h"

#include "platform/vehicle/VehicleCameraController.h"

namespace busway {

void VehicleViewConfig::describe(Describe<VehicleViewConfig>& d) {
    d.field("lookAtPoint", &VehicleViewConfig::lookAtPoint);
    d.field("driverView", &VehicleViewConfig::driverView);
    d.field("frontView", &VehicleViewConfig::frontView);
    d.field("viewDistance", &VehicleViewConfig::viewDistance);
    d.field("viewHeight", &VehicleViewConfig::viewHeight);
    d.field("viewDamping", &VehicleViewConfig::viewDamping);
    d.field("viewMinDistance", &VehicleViewConfig::viewMinDistance);
    d.field("viewMinHeight", &VehicleViewConfig::viewMinHeight);
}

void VehicleViewConfig::applyTo(VehicleCameraController& camera) const {
    // With no look-at point set, the camera follows the vehicle object itself.
    camera.target = lookAtPoint ? lookAtPoint : Ref<SceneObject>(&object());
    // Both anchors are copied even when empty, so none stays from another vehicle.
    camera.driverView = driverView;
    camera.frontView = frontView;
    camera.smoothFollow.distance = viewDistance;
    camera.smoothFollow.height = viewHeight;
    camera.smoothFollow.minHeight = viewMinHeight;
    camera.smoothFollow.rotationDamping = viewDamping;
    // Orbit and follow share viewDistance: with the default, both get 10.
    camera.orbit.distance = viewDistance;
    camera.orbit.minDistance = viewMinDistance;
    camera.orbit.minHeight = viewMinHeight;
}

}  // namespace busway
