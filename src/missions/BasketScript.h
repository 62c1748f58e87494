#pragma once

#include "platform/core/Script.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace busway {

// On the bus: counts the baskets (triggers tagged "basket") it lands in, each once, turning the
// basket's marker (child 0 of the trigger's parent) to `basketcheck`. The third basket finishes
// the task and takes the driving buttons away.
class BasketScript : public Script {
    BUSWAY_COMPONENT(BasketScript)

    static constexpr int kLastItem = 2;

    int totalbasket = 0;
    Ref<Text> basketCount;
    MaterialRef basketcheck;
    int totalbasketcount = 0;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void describe(Describe<BasketScript>& d);
};

}  // namespace busway
