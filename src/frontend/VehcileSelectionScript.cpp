/*
 * Shows one bus model at a time. The two buttons step the shared index, then go through SetLock,
 * which logs it and hands over to SetSpecificCar to switch the models. Enabling the object stores
 * Vehicle1 as 1 and takes the same path from index 0.
 */
#include "frontend/VehcileSelectionScript.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

void VehcileSelectionScript::describe(Describe<VehcileSelectionScript>& d) {
    d.field("vehciles", &VehcileSelectionScript::vehciles);
    d.method("SetLock", &VehcileSelectionScript::SetLock);
    d.method("SetSpecificCar", &VehcileSelectionScript::SetSpecificCar);
    d.method("LeftButonClick", &VehcileSelectionScript::LeftButonClick);
    d.method("RightButtonClick", &VehcileSelectionScript::RightButtonClick);
}

void VehcileSelectionScript::onEnable() {
    Engine::current().store().setInt(keys::Vehicle1, 1);
    vehcileindex = 0;
    SetLock();
}

void VehcileSelectionScript::SetLock() {
    Log::info(std::to_string(vehcileindex));
    SetSpecificCar();
}

void VehcileSelectionScript::SetSpecificCar() {
    // The models all go off first, so the one shown before does not have to be remembered.
    for (const Ref<SceneObject>& vehicle : vehciles)
        vehicle->setActive(false);
    vehciles[static_cast<std::size_t>(vehcileindex)]->setActive(true);
}

void VehcileSelectionScript::LeftButonClick() {
    // With 4 models, stepping left from 0 gives -1, which becomes 3.
    if (--vehcileindex < 0) vehcileindex = static_cast<std::int32_t>(vehciles.size()) - 1;
    SetLock();
}

void VehcileSelectionScript::RightButtonClick() {
    if (++vehcileindex >= static_cast<std::int32_t>(vehciles.size())) vehcileindex = 0;
    SetLock();
}

}  // namespace busway
