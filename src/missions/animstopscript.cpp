#include "missions/animstopscript.h"

#include "level/GameplayScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace busway {

void animstopscript::describe(Describe<animstopscript>& d) {
    d.method("mycameraon", &animstopscript::mycameraon);
}

void animstopscript::mycameraon() {
    Ref<Animator> animator = object().get<Animator>();
    animator->setEnabled(false);
    // The intro camera may itself be the driving camera; else the level's own is switched on by
    // the skip path.
    if (auto* follow = object().get<VehicleCameraController>()) follow->setEnabled(true);
    Ref<GameplayScript> level = Engine::current().findOfType<GameplayScript>();
    if (!level->isGameStarted) {
        level->SkipButton();
        return;
    }
    level->ShowGameButtons();
    level->skipbutton->setActive(false);
}

}  // namespace busway
