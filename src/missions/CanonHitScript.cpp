/*
 * Turns a trigger overlap into a lasting push. Entering and leaving flip one flag, and the physics
 * step reads it.
 */
#include "missions/CanonHitScript.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void CanonHitScript::describe(Describe<CanonHitScript>& d) {
    d.field("car", &CanonHitScript::car);
}

void CanonHitScript::onStart() {
    iscanon = false;
}

void CanonHitScript::onPhysicsStep() {
    // ForceMode::Force acts for a single step, so the push is renewed on each one while the flag
    // is set.
    if (iscanon) car->addForce(transform().forward() * -kPush, ForceMode::Force);
}

void CanonHitScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    iscanon = true;
    Log::info("canon hit");
}

void CanonHitScript::onTriggerExit(Collider& other) {
    if (other.object().compareTag(tags::Player)) iscanon = false;
}

}  // namespace busway
