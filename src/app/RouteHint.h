#pragma once

#include "platform/core/Describe.h"

namespace busway {

// What a point of a level's "Route" asks of whoever drives it (the autopilot reads it; no game
// script does): the speed to pass it at, and whether to press the ramp button there. A drive to
// a point that asks for a speed passes through it instead of stopping in it.
//
// Scene fields: speed (m/s, 0: the driver's own cruising speed), ramp (false).
class RouteHint : public Component {
    BUSWAY_COMPONENT(RouteHint)

  public:
    static void describe(Describe<RouteHint>& d);

    float speed = 0.0f;
    bool ramp = false;
};

}  // namespace busway
