#include "level/CarPointerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"
#include "state/Tags.h"

namespace busway {

void CarPointerScript::onStart() {
    CarsParent = Engine::current().find(names::Cars);
    Transform& buses = CarsParent->transform();
    const int busNumber =
        Engine::current().store().getInt(keys::SelectedVehicle, keys::fallback::SelectedVehicle);
    // A bus number outside the row is driven as bus 1 by the vehicle placement; follow that one.
    const bool inRange =
        busNumber >= 1 && static_cast<std::size_t>(busNumber) <= buses.childCount();
    SelectedCar = &buses.child(inRange ? busNumber - 1 : 0).object();
}

void CarPointerScript::onFrame() {
    Transform& bus = SelectedCar->transform();
    Transform& self = transform();
    const glm::vec3 busPosition = bus.position();
    self.setPosition({busPosition.x, self.position().y, busPosition.z});
    self.setEulerAngles({self.eulerAngles().x, bus.eulerAngles().y, 90.0f});
}

}  // namespace busway
