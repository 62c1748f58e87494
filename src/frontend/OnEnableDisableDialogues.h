#pragma once

#include <string>

#include "platform/core/Script.h"

namespace busway {

// Hides its object once the stored integer `prefVariable` is 1 (a show-once dialog).
class OnEnableDisableDialogues : public Script {
    BUSWAY_COMPONENT(OnEnableDisableDialogues)

  public:
    static void describe(Describe<OnEnableDisableDialogues>& d);

    std::string prefVariable;

    void onFrame() override;
};

}  // namespace busway
