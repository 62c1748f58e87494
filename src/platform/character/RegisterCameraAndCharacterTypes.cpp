/*
 * Registers the camera, rendering, vehicle view, walking character and joystick types in one call.
 * A type added to this group needs its header included above and its own registerType line below,
 * run before a scene file that names it is loaded.
 */
#include "platform/character/RegisterCameraAndCharacterTypes.h"

#include "platform/character/CharacterMover.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiViewport.h"
#include "platform/ui/Joystick.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleViewConfig.h"

namespace busway {

void registerCameraAndCharacterTypes() {
    registerType<Camera>();
    registerType<LensFlare>();
    registerType<MeshRenderer>();
    registerType<UiViewport>();
    registerType<VehicleViewConfig>();
    registerType<VehicleCameraController>();
    registerType<CharacterMover>();
    registerType<Joystick>();
}

}  // namespace busway
