#include "missions/ExitCarScript.h"

#include <stdexcept>

#include "level/GameplayScript.h"
#include "missions/BusInUse.h"
#include "missions/ChallanPositionScript.h"
#include "missions/DrivingCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {

void ExitCarScript::describe(Describe<ExitCarScript>& d) {
    d.field("playerPos1", &ExitCarScript::playerPos1);
    d.field("playerPos2", &ExitCarScript::playerPos2);
    d.field("playerPos3", &ExitCarScript::playerPos3);
    d.field("playerPos4", &ExitCarScript::playerPos4);
    d.field("player", &ExitCarScript::player);
    d.field("joystick", &ExitCarScript::joystick);
    d.field("carKinematic1", &ExitCarScript::carKinematic1);
    d.field("carKinematic2", &ExitCarScript::carKinematic2);
    d.field("carKinematic3", &ExitCarScript::carKinematic3);
    d.field("carKinematic4", &ExitCarScript::carKinematic4);
    d.field("playerCom", &ExitCarScript::playerCom);
    d.field("exitCarButton", &ExitCarScript::exitCarButton);
    d.field("PlayerAnimator", &ExitCarScript::PlayerAnimator);
    d.field("FakePoliceMan", &ExitCarScript::FakePoliceMan);
    d.field("MyJoystick", &ExitCarScript::MyJoystick);
    d.field("GPsound", &ExitCarScript::GPsound);
    d.field("Dancesound", &ExitCarScript::Dancesound);
    d.field("DanceDialog", &ExitCarScript::DanceDialog);
    d.field("speedmeter", &ExitCarScript::speedmeter);
    d.method("ExitCarClicked", &ExitCarScript::ExitCarClicked);
    d.method("CarKinematicFalse", &ExitCarScript::CarKinematicFalse);
    d.method("OkButtonclicked", &ExitCarScript::OkButtonclicked);
    d.method("ShowDancingDialog", &ExitCarScript::ShowDancingDialog);
    d.method("StartDance", &ExitCarScript::StartDance);
}

void ExitCarScript::ExitCarClicked() {
    speedmeter->setActive(false);
    Log::info("Exit Car button Clicked");
    player->setActive(true);
    joystick->setActive(true);
    exitCarButton->setActive(false);
    // Follows whatever playerCom refers to at this moment, so a mission that re-points it has to
    // do so before the click.
    followWithCamera(*playerCom, false);
    Ref<GameplayScript>(Engine::current().findOfType<GameplayScript>())->HideGameButtons();
    // All four, not just the one in use: none of them may roll away while the driver is out.
    setBusesKinematic(true);
    // The four positions are listed in bus order, so stored bus 3 picks playerPos3. With no bus
    // selected the character appears where it last stood.
    const Ref<SceneObject> dropOff =
        forBusInUse<SceneObject>({&playerPos1, &playerPos2, &playerPos3, &playerPos4});
    if (dropOff) player->transform().setPosition(dropOff->transform().position());
}

// Undoes only the freeze from ExitCarClicked; the camera, the driving buttons and the character
// stay as they are.
void ExitCarScript::CarKinematicFalse() {
    setBusesKinematic(false);
}

void ExitCarScript::setBusesKinematic(bool kinematic) {
    for (const Ref<PhysicsBody>* bus :
         {&carKinematic1, &carKinematic2, &carKinematic3, &carKinematic4})
        (*bus)->setKinematic(kinematic);
}

void ExitCarScript::OkButtonclicked() {
    Ref<ChallanPositionScript>(Engine::current().findOfType<ChallanPositionScript>())
        ->DialougeBoxFalse();
    GPsound->setEnabled(false);
    // The string has to match the name registered in describe, and the delay leaves a gap between
    // the closing ticket and the next dialog.
    invoke("ShowDancingDialog", kDanceDialogDelay);
}

void ExitCarScript::ShowDancingDialog() {
    DanceDialog->setActive(true);
}

void ExitCarScript::StartDance() {
    Dancesound->setEnabled(true);
    // The drum stays behind where it stands while its player leaves.
    Transform* drum = PlayerAnimator->transform().findChild("Tamblo");
    if (!drum)
        throw std::logic_error("\"" + pathOf(*PlayerAnimator) + "\" has no child \"Tamblo\"");
    // Detached before PlayerAnimator is deactivated below, because an inactive parent would hide
    // the drum with it.
    drum->setParent(nullptr);
    FakePoliceMan->setActive(true);
    FakePoliceMan->transform().setPosition(PlayerAnimator->transform().position());
    PlayerAnimator->setActive(false);
}

}  // namespace busway
