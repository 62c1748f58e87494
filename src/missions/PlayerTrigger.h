#pragma once

#include "platform/core/Script.h"

namespace busway {

// On a player-controlled object: a zone tagged "stuntfinalposition" completes the level and one
// tagged "Fail" fails it. Each zone's collider is switched off when it reacts, so it reacts once.
class PlayerTrigger : public Script {
    BUSWAY_COMPONENT(PlayerTrigger)

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
