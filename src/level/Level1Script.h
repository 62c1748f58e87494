#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// Counts the boxes that hit its object, each once; the twentieth takes the driving buttons away.
class Level1Script : public Script {
    BUSWAY_COMPONENT(Level1Script)

    static constexpr int kBoxes = 20;

    int totalbox = 0;
    Ref<Text> boxCount;

    void onStart() override;
    void onCollisionEnter(Collision& collision) override;

    static void describe(Describe<Level1Script>& d);
};

}  // namespace busway
