/*
 * Ends the level when this object enters a zone, telling completion from failure by the zone's
 * tag.
 */
#include "missions/PlayerTrigger.h"

#include "level/GameplayScript.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void PlayerTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tags::stuntfinalposition)) {
        // The zone is switched off before the level call, so it can't report twice.
        other.setEnabled(false);
        GameplayScript::instance->LevelCompleted();
    }
    if (other.object().compareTag(tags::Fail)) {
        other.setEnabled(false);
        GameplayScript::instance->LevelFailed();
    }
}

}  // namespace busway
