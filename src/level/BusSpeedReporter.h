#pragma once

#include "platform/core/Describe.h"
#include "platform/vehicle/VehicleController.h"

namespace busway {

// Extends the bus's vehicle controller: every physics step, once the inputs are clamped and
// before the forces are worked out, the signed forward speed goes into the store as "BusSpeed"
// for the speedometer. Sits on the bus next to its controller.
class BusSpeedReporter : public Behaviour {
    BUSWAY_COMPONENT(BusSpeedReporter)

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Ref<VehicleController> controller_;
    int extensionId_ = 0;
};

}  // namespace busway
