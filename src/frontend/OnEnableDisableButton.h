#pragma once

#include <string>

#include "platform/core/Script.h"

namespace busway {

// Greys out the button on its object for good once the stored integer `prefVariable` is 1.
class OnEnableDisableButton : public Script {
    BUSWAY_COMPONENT(OnEnableDisableButton)

  public:
    static void describe(Describe<OnEnableDisableButton>& d);

    std::string prefVariable;

    void onFrame() override;
};

}  // namespace busway
