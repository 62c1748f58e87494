#pragma once

#include "platform/core/Script.h"

namespace busway {

// The environment buttons: each records its index in GameConstants::enviormentNo and loads
// "BusSelection"; back loads "MainMenu".
class EnvironmentHandler : public Script {
    BUSWAY_COMPONENT(EnvironmentHandler)

  public:
    static void describe(Describe<EnvironmentHandler>& d);

    void EnvironmentButtonClicked(int index);
    void BackButtonClicked();
};

}  // namespace busway
