/*
 * Chooses one bus at scene start and routes input, telemetry and camera to it. onEnable fetches
 * the shared components that onStart relies on; onStart then lists the buses, reads the stored
 * number, brakes them all and selects one. Enabling and disabling both pass through
 * SetupVehicleComponents, which aims the shared components at a bus or at nothing. Disabling
 * clears the shared target whichever bus it pointed at, so the old bus has to be disabled before
 * the new one is enabled.
 */
#include "level/VehicleManager.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleViewConfig.h"
#include "state/StoreKeys.h"
#include "state/Tags.h"

namespace busway {

void VehicleManager::describe(Describe<VehicleManager>& d) {
    d.field("cameraController", &VehicleManager::cameraController);
    d.field("overrideVehicleComponents", &VehicleManager::overrideVehicleComponents);
}

namespace {

// One rule for the bus's own input and telemetry against the shared ones on the manager.
template <class C>
void handOver(C* own, C* shared, VehicleController& bus, bool enabled, bool overrideOwn) {
    // The shared component wins when the bus has none of its own or the override is on. It then
    // stays enabled even for a bus being disabled and merely loses its target; otherwise the bus's
    // own component is switched and the shared one is turned off.
    if (shared && (!own || overrideOwn)) {
        if (own) own->setEnabled(false);
        shared->setEnabled(true);
        shared->target = enabled ? &bus : nullptr;
    } else if (own) {
        own->setEnabled(enabled);
        if (shared) shared->setEnabled(false);
    }
}

}  // namespace

void VehicleManager::onEnable() {
    m_commonInput = object().get<VehicleStandardInput>();
    m_commonTelemetry = object().get<VehicleTelemetry>();
}

void VehicleManager::onStart() {
    AssignCars();
    defaultVehicle = storedBusIndex();
    for (const Ref<VehicleController>& vehicle : vehicles)
        DisableVehicle(vehicle.get());
    // With no buses storedBusIndex still returns 0, so the size test guards the empty list; the
    // second test covers a child without a controller.
    if (static_cast<std::size_t>(defaultVehicle) < vehicles.size() && vehicles[defaultVehicle])
        vehicles[defaultVehicle]->object().setActive(true);
    SelectVehicle(defaultVehicle);
}

void VehicleManager::AssignCars() {
    SceneObject* cars = Engine::current().findWithTag(tags::Cars);
    if (!cars) throw std::runtime_error("no active object tagged \"Cars\" holds the buses");
    const Transform& buses = cars->transform();
    // Sized to the child count and filled by child index, so a child without a controller keeps
    // its slot and the later bus numbers do not shift.
    vehicles.assign(buses.childCount(), nullptr);
    for (std::size_t i = 0; i < buses.childCount(); ++i)
        vehicles[i] = buses.child(i).object().get<VehicleController>();
}

int VehicleManager::storedBusIndex() const {
    const int number =
        Engine::current().store().getInt(keys::SelectedVehicle, keys::fallback::SelectedVehicle);
    const int count = static_cast<int>(vehicles.size());
    // With 5 buses, a stored 5 gives index 4, while 0 or 6 is logged and falls back to index 0.
    if (number >= 1 && number <= count) return number - 1;
    // The garage only stores bus numbers it shows, so this is a damaged or foreign store.
    Log::info("VehicleManager: stored SelectedVehicle " + std::to_string(number) +
              " is not a bus number from 1 to " + std::to_string(count) + "; driving bus 1");
    return 0;
}

void VehicleManager::SelectVehicle(int vehicleIdx) {
    // The size is cast to int so that -1 compares as negative and goes on to deselect; compared
    // unsigned, it would look huge and return here.
    if (vehicleIdx >= static_cast<int>(vehicles.size())) return;
    if (m_currentVehicle) {
        DisableVehicle(m_currentVehicle.get());
        m_currentVehicle = nullptr;
    }
    if (vehicleIdx >= 0) {
        m_currentVehicle = vehicles[vehicleIdx];
        EnableVehicle(m_currentVehicle.get());
    }
    m_currentVehicleIdx = vehicleIdx;
}

void VehicleManager::DisableVehicle(VehicleController* vehicle) {
    if (!vehicle) return;
    SetupVehicleComponents(*vehicle, false);
    // A bus nobody drives stands braked.
    vehicle->setThrottle(0.0f);
    vehicle->setBrake(1.0f);
}

void VehicleManager::EnableVehicle(VehicleController* vehicle) {
    if (!vehicle) return;
    SetupVehicleComponents(*vehicle, true);
    if (!cameraController) return;
    if (auto* view = vehicle->object().get<VehicleViewConfig>())
        view->applyTo(*cameraController);
    else
        cameraController->target = &vehicle->object();
    // Comes after the view or target is set, so the camera restarts with the new bus's settings.
    cameraController->resetCamera();
}

void VehicleManager::SetupVehicleComponents(VehicleController& vehicle, bool enabled) {
    SceneObject& bus = vehicle.object();
    handOver(bus.get<VehicleStandardInput>(), m_commonInput.get(), vehicle, enabled,
             overrideVehicleComponents);
    handOver(bus.get<VehicleTelemetry>(), m_commonTelemetry.get(), vehicle, enabled,
             overrideVehicleComponents);
    if (auto* damage = bus.get<VehicleDamage>()) damage->repairAllowed = enabled;
}

}  // namespace busway
