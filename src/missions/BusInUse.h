#pragma once

#include <array>
#include <optional>

#include "platform/core/Ref.h"

namespace busway {

// The bus the player uses, as the 0-based index of its per-bus references (fields named ...1 to
// ...4); none for a stored bus number outside 1 to 4, which selects no bus.
std::optional<std::size_t> busInUse();

// The entry of four per-bus references for the bus in use; none when no bus is selected.
template <class T>
Ref<T> forBusInUse(const std::array<const Ref<T>*, 4>& perBus) {
    const std::optional<std::size_t> bus = busInUse();
    return bus ? *perBus[*bus] : Ref<T>{};
}

}  // namespace busway
