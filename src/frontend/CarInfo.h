#pragma once

#include "platform/core/Script.h"

namespace busway {

// A garage bus model's specification: where its four bars head, in the bars' own units.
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
