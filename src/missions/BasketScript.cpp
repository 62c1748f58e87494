/*
 * Uses the basket's tag as the record of whether it still counts: a tagged trigger has its marker
 * changed, loses its tag and is passed to the shared stunt counter.
 */
#include "missions/BasketScript.h"

#include "missions/StuntCount.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void BasketScript::describe(Describe<BasketScript>& d) {
    d.field("basketCount", &BasketScript::basketCount);
    d.field("basketcheck", &BasketScript::basketcheck);
    d.field("totalbasketcount", &BasketScript::totalbasketcount);
}

void BasketScript::onStart() {
    totalbasket = 0;
}

void BasketScript::onTriggerEnter(Collider& other) {
    SceneObject& basket = other.object();
    if (!basket.compareTag(tags::basket)) return;
    const Transform* holder = basket.transform().parent();
    Ref<MeshRenderer> marker = holder && holder->childCount() > 0
                                   ? holder->child(0).object().get<MeshRenderer>()
                                   : nullptr;
    marker->material = basketcheck;
    // Untagged, the basket fails the test at the top when the bus enters it again, so it cannot
    // count twice.
    basket.setTag(tags::Untagged);
    countStuntItem(totalbasket, kLastItem, *basketCount, totalbasketcount);
}

}  // namespace busway
