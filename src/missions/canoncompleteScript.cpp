/*
 * Takes the driving buttons away when an object tagged `Player` enters; other colliders are
 * ignored, and the level is not completed here.
 */
#include "missions/canoncompleteScript.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void canoncompleteScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
    controller->HideGameButtons();
}

}  // namespace busway
