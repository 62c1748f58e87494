#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Script.h"

namespace busway {

// A plain carousel of bus models with wrap-around at both ends; no prices, locks or stored
// choice. Each showing starts on the first model.
class VehcileSelectionScript : public Script {
    BUSWAY_COMPONENT(VehcileSelectionScript)

  public:
    static void describe(Describe<VehcileSelectionScript>& d);

    std::vector<Ref<SceneObject>> vehciles;
    // The model on show, 0-based; shared by every carousel of the process.
    static inline std::int32_t vehcileindex = 0;

    void onEnable() override;

    void SetLock();
    void SetSpecificCar();
    void LeftButonClick();
    void RightButtonClick();
};

}  // namespace busway
