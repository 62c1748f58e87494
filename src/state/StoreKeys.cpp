/*
 * Builds the per-bus keys: index 2 gives "car2" and "car2adsShown".
 */
#include "state/StoreKeys.h"

namespace busway::keys {

std::string car(int busIndex) {
    return "car" + std::to_string(busIndex);
}

std::string carAdsShown(int busIndex) {
    return car(busIndex) + "adsShown";
}

}  // namespace busway::keys
