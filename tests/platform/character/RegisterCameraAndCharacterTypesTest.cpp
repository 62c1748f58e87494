/*
 * Checks that one registration call makes the camera and character types known to the global
 * TypeRegistry. Each type is looked up by name and must have a creator and the listed fields. Two
 * script types are then checked for the engine hooks they need, and one for a method that can be
 * found by name.
 */
#include "platform/character/RegisterCameraAndCharacterTypes.h"

#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"

namespace busway {
namespace {

TEST(CameraAndCharacterTypes, EachIsRegisteredWithItsSceneFieldNames) {
    registerCameraAndCharacterTypes();
    // These are the names scene files use, so renaming a field in the registration without
    // changing the scenes fails here.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Camera", {"fieldOfView", "nearClip", "farClip", "depth", "viewport", "clearColor",
                    "cullingMask", "refreshRate"}},
        {"LensFlare", {"color", "brightness"}},
        {"VehicleViewConfig",
         {"lookAtPoint", "driverView", "frontView", "viewDistance", "viewHeight", "viewDamping",
          "viewMinDistance", "viewMinHeight"}},
        {"VehicleCameraController",
         {"target", "mode", "smoothFollow", "orbit", "driverView", "frontView"}},
        {"CharacterMover", {"walkSpeed", "turnSpeed", "stepHeight"}},
        {"Joystick", {"radius", "deadZone", "handle", "keyUp", "keyDown", "keyLeft", "keyRight"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = TypeRegistry::global().find(type);
        ASSERT_NE(info, nullptr) << type;
        ASSERT_TRUE(info->create) << type;
        std::vector<std::string> names;
        for (const FieldInfo& f : info->fields)
            names.push_back(f.name);
        // Comparing whole vectors also fixes the order and rejects extra fields, so a newly
        // registered field must be added to the table at the same position.
        EXPECT_EQ(names, std::vector<std::string>(fields.begin(), fields.end())) << type;
    }
    const TypeInfo* camera = TypeRegistry::global().find("VehicleCameraController");
    // The hooks are bit flags, so each is tested with a mask and other hooks may be set as well.
    EXPECT_TRUE(camera->isScript && (camera->hooks & kHookLateFrame));
    EXPECT_NE(camera->method("resetCamera"), nullptr);
    const TypeInfo* walker = TypeRegistry::global().find("CharacterMover");
    EXPECT_TRUE(walker->isScript && (walker->hooks & kHookPhysicsStep));
}

}  // namespace
}  // namespace busway
