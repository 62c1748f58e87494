#pragma once

#include "platform/core/Script.h"

namespace busway {

// A garage bus model's figures: where its four bars head, in the bars' own units. The
// garage's buses carry their measured behaviour: top speed in km/h, acceleration 500 / (0-50 km/h
// in s), braking ten times the mean deceleration from 50 km/h in m/s^2, handling 500 / the
// full-lock radius in m.
class CarInfo : public Script {
    BUSWAY_COMPONENT(CarInfo)

  public:
    static void describe(Describe<CarInfo>& d);

    float speed = 0.0f;
    float acceleration = 0.0f;
    float brakes = 0.0f;
    float grip = 0.0f;
};

}  // namespace busway
