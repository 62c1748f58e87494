/*
 * Sets the `isstunt` switch on the body that enters and schedules `release` to clear it after
 * `holdSeconds`; `frozen_` carries the object from one call to the other.
 */
#include "missions/StuntFreezeZone.h"

#include "missions/RigidbodyPause.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {
namespace {

RigidbodyPause* freezeSwitchOf(const Collider& collider) {
    const PhysicsBody* body = collider.attachedBody();
    return body ? body->object().get<RigidbodyPause>() : nullptr;
}

}  // namespace

void StuntFreezeZone::describe(Describe<StuntFreezeZone>& d) {
    d.field("holdSeconds", &StuntFreezeZone::holdSeconds);
    d.method("release", &StuntFreezeZone::release);
}

void StuntFreezeZone::onTriggerEnter(Collider& other) {
    if (used_ || !other.object().compareTag(tags::Player)) return;
    RigidbodyPause* freeze = freezeSwitchOf(other);
    if (!freeze) return;
    // Set only once a body with the switch is found, so a collider without one does not use the
    // zone up.
    used_ = true;
    freeze->isstunt = true;
    frozen_ = &freeze->object();
    invoke("release", holdSeconds);
}

void StuntFreezeZone::release() {
    if (!frozen_) return;
    if (auto* freeze = frozen_->get<RigidbodyPause>()) freeze->isstunt = false;
    frozen_ = nullptr;
}

}  // namespace busway
