/*
 * Adds a step callback to the controller on the same object when enabled, and takes it off on
 * disable by the id it was given.
 */
#include "level/BusSpeedReporter.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

void BusSpeedReporter::onEnable() {
    controller_ = object().get<VehicleController>();
    if (!controller_)
        throw std::runtime_error("\"" + pathOf(object()) +
                                 "\" has no VehicleController whose speed to store");
    extensionId_ = controller_->addStepExtension([](VehicleController& bus) {
        Engine::current().store().setFloat(keys::BusSpeed, bus.speed());
    });
}

void BusSpeedReporter::onDisable() {
    // Empty if onEnable found no controller, and then no extension was added.
    if (controller_) controller_->removeStepExtension(extensionId_);
    controller_ = nullptr;
}

}  // namespace busway
