/*
 * Shows the enter button while something is within the walker's reach and, when it is pressed,
 * moves control from the walker to the bus. EnterButtonClicked aims the camera at the pivot of the
 * bus in use, swaps the joystick and walker for the driving buttons, and ends with ExitCarScript's
 * CarKinematicFalse(). It needs both ExitCarScript and GameplayScript in the scene.
 */
#include "missions/PlayerSitInCar.h"

#include "level/GameplayScript.h"
#include "missions/BusInUse.h"
#include "missions/DrivingCamera.h"
#include "missions/ExitCarScript.h"
#include "missions/FirstColliderTag.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void PlayerSitInCar::describe(Describe<PlayerSitInCar>& d) {
    d.field("carCom1", &PlayerSitInCar::carCom1);
    d.field("carCom2", &PlayerSitInCar::carCom2);
    d.field("carCom3", &PlayerSitInCar::carCom3);
    d.field("carCom4", &PlayerSitInCar::carCom4);
    d.field("player", &PlayerSitInCar::player);
    d.field("enterCarButton", &PlayerSitInCar::enterCarButton);
    d.field("joystick", &PlayerSitInCar::joystick);
    d.field("exitButton", &PlayerSitInCar::exitButton);
    d.method("EnterButtonClicked", &PlayerSitInCar::EnterButtonClicked);
}

void PlayerSitInCar::onTriggerEnter(Collider& other) {
    if (!firstColliderTagged(other, tags::sitcar)) return;
    enterCarButton->setActive(true);
    Log::info("here");
}

void PlayerSitInCar::onTriggerStay(Collider&) {
    // This brings the button back when one collider's exit has hidden it while another is still
    // inside.
    enterCarButton->setActive(true);
}

void PlayerSitInCar::onTriggerExit(Collider&) {
    enterCarButton->setActive(false);
}

void PlayerSitInCar::EnterButtonClicked() {
    Ref<ExitCarScript> exit = Engine::current().findOfType<ExitCarScript>();
    exit->speedmeter->setActive(true);
    // When no pivot is found for the bus in use, the camera keeps its target and the rest of the
    // switch still takes place.
    if (const Ref<SceneObject> pivot =
            forBusInUse<SceneObject>({&carCom1, &carCom2, &carCom3, &carCom4}))
        followWithCamera(*pivot, true);
    Ref<GameplayScript>(Engine::current().findOfType<GameplayScript>())->ShowGameButtons();
    joystick->setActive(false);
    player->setActive(false);
    enterCarButton->setActive(false);
    exitButton->setActive(true);
    exit->CarKinematicFalse();
}

}  // namespace busway
