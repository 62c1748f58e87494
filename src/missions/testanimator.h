#pragma once

#include "platform/core/Script.h"

namespace busway {

// On an animated prop (a windmill, a flag): plays its animation at kSpeed of normal speed.
class testanimator : public Script {
    BUSWAY_COMPONENT(testanimator)

    static constexpr float kSpeed = 0.15f;

    void onStart() override;
};

}  // namespace busway
