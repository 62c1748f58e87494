#pragma once

#include "platform/core/Script.h"

namespace busway {

// A spinning icon: turns its object about its own z axis, 1000 degrees per game second.
class buttonRotate : public Script {
    BUSWAY_COMPONENT(buttonRotate)

  public:
    static constexpr float kDegreesPerSecond = 1000.0f;

    void onFrame() override;
};

}  // namespace busway
