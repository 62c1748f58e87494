#include "level/StuntFailScript.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void StuntFailScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    GameplayScript::instance->LevelFailed();
    // The controller ignores a failure outside the running level, but the buttons go anyway.
    Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
    controller->HideGameButtons();
}

}  // namespace busway
