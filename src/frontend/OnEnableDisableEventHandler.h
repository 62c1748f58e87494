#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Script.h"

namespace busway {

// Raises scene-set events when its object is shown and hidden, and opens `dialogue` on every
// `counter`-th showing of any such handler in the process (a negative counter acts as its
// magnitude; 0 never opens it).
class OnEnableDisableEventHandler : public Script {
    BUSWAY_COMPONENT(OnEnableDisableEventHandler)

  public:
    static void describe(Describe<OnEnableDisableEventHandler>& d);

    std::int32_t counter = 0;
    Ref<SceneObject> dialogue;
    EventList onEnableEvent;
    EventList onDisableEvent;

    // Showings of every handler since the process started; never reset.
    static inline std::int32_t dialogueShowCounter = 0;

    void onEnable() override;
    void onDisable() override;

    // Accepts an event name from the scene's event lists and does nothing with it.
    void RegisterDesignEvent(std::string eventString);
};

}  // namespace busway
