/*
 * Knocks tagged barriers apart as the bus drives into them. A trigger overlap frees a barrier's
 * two loose parts, turns and pushes both, then passes the running total on to countStuntItem,
 * which the missions share.
 */
#include "missions/BreakBarriersScript.h"

#include "missions/LoosePart.h"
#include "missions/StuntCount.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "state/Tags.h"

namespace busway {

void BreakBarriersScript::describe(Describe<BreakBarriersScript>& d) {
    d.field("barriersCount", &BreakBarriersScript::barriersCount);
    d.field("totalbarrierscount", &BreakBarriersScript::totalbarrierscount);
}

void BreakBarriersScript::onStart() {
    totalBarriers = 0;
}

void BreakBarriersScript::onTriggerEnter(Collider& other) {
    SceneObject& barrier = other.object();
    if (!barrier.compareTag(tags::barrier)) return;
    Ref<PhysicsBody> first = loosePart(barrier, 0);
    Ref<PhysicsBody> second = loosePart(barrier, 1);
    // Freed before the push, since a kinematic body ignores forces.
    first->setKinematic(false);
    second->setKinematic(false);
    const glm::vec3 tumble{330.0f, 80.0f, 0.0f};
    first->transform().setLocalEulerAngles(tumble);
    second->transform().setLocalEulerAngles(tumble);
    const glm::vec3 push = transform().forward() * kPush;
    first->addRelativeForce(push, ForceMode::Force);
    second->addRelativeForce(push, ForceMode::Force);
    // Clearing the tag makes the barrier count once: a second overlap, by the same collider or
    // another, returns at the tag check above.
    barrier.setTag(tags::Untagged);
    countStuntItem(totalBarriers, kLastItem, *barriersCount, totalbarrierscount);
}

}  // namespace busway
