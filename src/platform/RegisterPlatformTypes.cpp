/*
 * Gathers the engine layer's registration calls, one per area, and registers the placeholder
 * assets last. A new area needs its own call here to be registered along with the others.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/character/RegisterCameraAndCharacterTypes.h"
#include "platform/core/AssetRegistry.h"
#include "platform/device/RegisterMediaTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/vehicle/RegisterVehicleTypes.h"

namespace busway {

void registerPlatformTypes() {
    registerUiTypes();
    registerDeviceAndMediaTypes();
    registerPhysicsTypes();
    registerVehicleTypes();
    registerCameraAndCharacterTypes();
    registerPlaceholderAssets();
}

}  // namespace busway
