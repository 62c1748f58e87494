/*
 * Marks and counts rings: a touched object tagged as a basket gets its renderer switched on with
 * the basketcheck material, loses its tag, and goes to countStuntItem.
 */
#include "missions/RingsScript.h"

#include "missions/StuntCount.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void RingsScript::describe(Describe<RingsScript>& d) {
    d.field("ringCount", &RingsScript::ringCount);
    d.field("basketcheck", &RingsScript::basketcheck);
    d.field("totalringcount", &RingsScript::totalringcount);
}

void RingsScript::onStart() {
    totalRings = 0;
}

void RingsScript::onTriggerEnter(Collider& other) {
    SceneObject& ring = other.object();
    if (!ring.compareTag(tags::basket)) return;
    Ref<MeshRenderer> renderer = ring.get<MeshRenderer>();
    renderer->setEnabled(true);
    renderer->material = basketcheck;
    // Without the tag the ring fails the test above, so passing it again adds nothing.
    ring.setTag(tags::Untagged);
    countStuntItem(totalRings, kLastItem, *ringCount, totalringcount);
}

}  // namespace busway
