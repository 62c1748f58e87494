/*
 * Copies both axes of the joystick on the same object into the settings store every frame,
 * overwriting the previous pair under two fixed keys.
 */
#include "missions/JoystickValueStore.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "state/StoreKeys.h"

namespace busway {

void JoystickValueStore::onFrame() {
    const Ref<Joystick> stick = object().get<Joystick>();
    SettingsStore& store = Engine::current().store();
    store.setFloat(keys::JoyStickValX, stick->horizontal());
    store.setFloat(keys::JoyStickValY, stick->vertical());
}

}  // namespace busway
