#pragma once

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// Counts the boxes that hit its object, each once; the twentieth takes the driving buttons away
// and brings up `nextObjective` (the stop the bus rolls on into), if there is one. Each box
// counted plays `countSound` through the level's HudNotice, and the twentieth shows
// `allCountedMessage` there.
//
// Scene fields: boxCount, nextObjective (none), countSound (none), allCountedMessage ("").
class Level1Script : public Script {
    BUSWAY_COMPONENT(Level1Script)

  public:
    static constexpr int kBoxes = 20;

    int totalbox = 0;
    Ref<Text> boxCount;
    Ref<SceneObject> nextObjective;
    AudioClipRef countSound;
    std::string allCountedMessage;

    void onStart() override;
    void onCollisionEnter(Collision& collision) override;

    static void describe(Describe<Level1Script>& d);
};

}  // namespace busway
