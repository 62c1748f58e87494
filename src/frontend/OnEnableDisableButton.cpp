/*
 * Checks the store on every frame update, so a 1 written while the button is showing takes effect
 * without an event; other values change nothing.
 */
#include "frontend/OnEnableDisableButton.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Button.h"

namespace busway {

void OnEnableDisableButton::describe(Describe<OnEnableDisableButton>& d) {
    d.field("prefVariable", &OnEnableDisableButton::prefVariable);
}

void OnEnableDisableButton::onFrame() {
    if (Engine::current().store().getInt(prefVariable) == 1)
        object().get<Button>()->setInteractable(false);
}

}  // namespace busway
