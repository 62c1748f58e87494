/*
 * Breaks a barrier when the bus enters its trigger: both loose parts turn from kinematic to
 * dynamic, the bus loses its tag, and the hit goes to countStuntItem.
 */
#include "missions/KinameticHandler.h"

#include "missions/LoosePart.h"
#include "missions/StuntCount.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void KinameticHandler::describe(Describe<KinameticHandler>& d) {
    d.field("barriersCount", &KinameticHandler::barriersCount);
    d.field("totalbarrierscount", &KinameticHandler::totalbarrierscount);
}

void KinameticHandler::onCreate() {
    totalBarriers = 0;
}

void KinameticHandler::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    // The barrier needs children 0 and 1, each with a PhysicsBody; loosePart gives none otherwise.
    Ref<PhysicsBody> first = loosePart(object(), 0);
    Ref<PhysicsBody> second = loosePart(object(), 1);
    first->setKinematic(false);
    second->setKinematic(false);
    // From here on the tag test above turns this object away, so it breaks and counts the barrier
    // once.
    other.object().setTag(tags::Untagged);
    countStuntItem(totalBarriers, kLastItem, *barriersCount, totalbarrierscount);
}

}  // namespace busway
