/*
 * Registers the body and each concrete collider type with its own call, since registerType takes
 * one type.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {

void registerPhysicsTypes() {
    registerType<PhysicsBody>();
    registerType<BoxCollider>();
    registerType<SphereCollider>();
    registerType<CapsuleCollider>();
    registerType<MeshCollider>();
}

}  // namespace busway
