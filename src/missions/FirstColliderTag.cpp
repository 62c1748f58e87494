/*
 * Tests just the first collider found: later ones are ignored even if tagged, and none gives
 * false.
 */
#include "missions/FirstColliderTag.h"

#include "platform/physics/Collider.h"

namespace busway {

bool firstColliderTagged(const Collider& other, const char* tag) {
    const Collider* first = other.object().getInChildren<Collider>();
    return first && first->object().compareTag(tag);
}

}  // namespace busway
