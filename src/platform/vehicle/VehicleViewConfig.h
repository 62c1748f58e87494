#pragma once

#include "platform/core/Describe.h"

namespace busway {

class VehicleCameraController;

// How the driving camera views one vehicle: the point it follows (a pivot under the vehicle),
// the anchors of the driver and front views, and the follow and orbit distances.
//
// Scene fields: lookAtPoint (none: the vehicle itself), driverView (none), frontView (none),
// viewDistance (10), viewHeight (3.5), viewDamping (3), viewMinDistance (4), viewMinHeight (1).
class VehicleViewConfig : public Component {
    BUSWAY_COMPONENT(VehicleViewConfig)

  public:
    static void describe(Describe<VehicleViewConfig>& d);

    Ref<SceneObject> lookAtPoint;
    Ref<SceneObject> driverView;
    Ref<SceneObject> frontView;
    float viewDistance = 10.0f;
    float viewHeight = 3.5f;
    float viewDamping = 3.0f;
    float viewMinDistance = 4.0f;
    float viewMinHeight = 1.0f;

    // Points the camera at this vehicle: target, anchors, smooth-follow distance, height,
    // minimum height and rotation damping, orbit distance, minimum distance and height. It does not
    // reset the camera; the caller decides whether it eases in.
    void applyTo(VehicleCameraController& camera) const;
};

}  // namespace busway
