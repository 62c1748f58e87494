/*
 * Turns the stored bus number into an array index, reading the store afresh on each call.
 */
#include "missions/BusInUse.h"

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

std::optional<std::size_t> busInUse() {
    const int number =
        Engine::current().store().getInt(keys::SelectedVehicle, keys::fallback::SelectedVehicle);
    // Checked before the cast, which would wrap 0 - 1 to a huge index.
    if (number < 1 || number > 4) return std::nullopt;
    return static_cast<std::size_t>(number - 1);
}

}  // namespace busway
