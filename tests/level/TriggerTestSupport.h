#pragma once

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

// A box collider on a new object carrying `tag`: the bus's collider, a box, a checkpoint.
inline BoxCollider& taggedCollider(TestEngine& t, const std::string& name, const std::string& tag,
                                   SceneObject* parent = nullptr) {
    SceneObject& object = t.create(name, parent);
    object.setTag(tag);
    return object.addComponent<BoxCollider>();
}

// The callbacks a physics step makes, delivered straight to the scripts on `receiver`.
inline void enterTrigger(TestEngine& t, SceneObject& receiver, Collider& other) {
    t.engine().callTriggerHook(receiver, kHookTriggerEnter, other);
}
inline void collide(TestEngine& t, SceneObject& receiver, Collider& other) {
    Collision collision;
    collision.collider = &other;
    t.engine().callCollisionHook(receiver, collision);
}

}  // namespace busway::test
