#pragma once

#include "platform/core/Script.h"

namespace busway {

// On an intro flight's camera, beside its Animator: the flight is authored to end behind the
// default bus, but each bus has its own driving view (a bigger bus's camera stands further back
// and higher). On the first late frame, once the driving camera stands behind the bus in use,
// this moves the flight's parent so that the clip's last pose lands exactly on the driving
// camera, and the hand-over at the end of the flight has no jump whichever bus is driven.
//
// Scene field: drivingCamera (the camera the flight hands over to).
class IntroFlightLanding : public Script {
    BUSWAY_COMPONENT(IntroFlightLanding)

  public:
    Ref<SceneObject> drivingCamera;

    void onLateFrame() override;

    static void describe(Describe<IntroFlightLanding>& d);

  private:
    bool landed_ = false;
};

}  // namespace busway
