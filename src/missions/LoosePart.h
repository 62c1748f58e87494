#pragma once

#include <cstddef>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {

// The body of a barrier's loose part `index` (its child 0 or 1); none when the barrier has no
// such child or the child no body.
inline Ref<PhysicsBody> loosePart(const SceneObject& barrier, std::size_t index) {
    const Transform& parts = barrier.transform();
    if (index >= parts.childCount()) return nullptr;
    return parts.child(index).object().get<PhysicsBody>();
}

}  // namespace busway
