/*
 * Shows the fail display when an object tagged Player hits this one or enters its trigger, unless
 * the cars list is empty.
 */
#include "level/Fail.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void Fail::describe(Describe<Fail>& d) {
    d.field("cars", &Fail::cars);
    d.field("fail", &Fail::fail);
}

void Fail::onCollisionEnter(Collision& collision) {
    if (!collision.collider->object().compareTag(tags::Player)) return;
    // Logged before the list check, so a zone without entries still reports the hit.
    Log::info("Player");
    if (cars.empty()) return;
    fail->setActive(true);
    Time::setScale(0.0f);
}

void Fail::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player) || cars.empty()) return;
    fail->setActive(true);
}

}  // namespace busway
