/*
 * Checks on frame updates rather than on enable, so a 1 written while the dialog is open closes it
 * as well.
 */
#include "frontend/OnEnableDisableDialogues.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"

namespace busway {

void OnEnableDisableDialogues::describe(Describe<OnEnableDisableDialogues>& d) {
    d.field("prefVariable", &OnEnableDisableDialogues::prefVariable);
}

void OnEnableDisableDialogues::onFrame() {
    if (Engine::current().store().getInt(prefVariable) == 1) object().setActive(false);
}

}  // namespace busway
