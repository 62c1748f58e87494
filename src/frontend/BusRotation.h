#pragma once

#include "platform/core/Script.h"

namespace busway {

// The garage turntable: turns its object about its own up axis, 30 degrees per game second.
class BusRotation : public Script {
    BUSWAY_COMPONENT(BusRotation)

  public:
    static constexpr float kDegreesPerSecond = 30.0f;

    void onFrame() override;
};

}  // namespace busway
