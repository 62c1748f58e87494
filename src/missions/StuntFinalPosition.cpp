/*
 * Ends the level when the bus enters the zone: the camera is let go first, then the buttons, then
 * the level is completed.
 */
#include "missions/StuntFinalPosition.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/Tags.h"

namespace busway {

void StuntFinalPosition::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    Ref<GameplayScript> level = GameplayScript::instance;
    // A level already over is left alone, so driving into the zone afterwards cannot complete it
    // too.
    if (level->gameIsOver) return;
    Ref<Camera> camera = Camera::main();
    Ref<VehicleCameraController> follow = camera->object().get<VehicleCameraController>();
    follow->target = nullptr;
    Ref<GameplayScript> controller = Engine::current().findOfType<GameplayScript>();
    controller->HideGameButtons();
    level->LevelCompleted();
}

}  // namespace busway
