/*
 * Counts showings in one counter shared by all handlers and passes enable and disable on to the
 * scene's event lists.
 */
#include "frontend/OnEnableDisableEventHandler.h"

#include "platform/core/SceneObject.h"

namespace busway {

void OnEnableDisableEventHandler::describe(Describe<OnEnableDisableEventHandler>& d) {
    d.field("counter", &OnEnableDisableEventHandler::counter);
    d.field("dialogue", &OnEnableDisableEventHandler::dialogue);
    d.field("onEnableEvent", &OnEnableDisableEventHandler::onEnableEvent);
    d.field("onDisableEvent", &OnEnableDisableEventHandler::onDisableEvent);
    d.method("RegisterDesignEvent", &OnEnableDisableEventHandler::RegisterDesignEvent);
}

void OnEnableDisableEventHandler::onEnable() {
    ++dialogueShowCounter;
    // The test for 0 must come first, as it guards the remainder against division by zero. With
    // counter 3, showings 3, 6 and 9 open the dialogue.
    if (counter != 0 && dialogueShowCounter % counter == 0) dialogue->setActive(true);
    onEnableEvent.invoke();
}

void OnEnableDisableEventHandler::onDisable() {
    onDisableEvent.invoke();
}

void OnEnableDisableEventHandler::RegisterDesignEvent(std::string /*eventString*/) {}

}  // namespace busway
