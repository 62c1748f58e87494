#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {

// Takes the driver out of the bus and onto the street: every bus stops dead (kinematic), the
// driving controls and speedometer go, the walking character appears beside the bus in use with
// the joystick, and the camera follows it. Also carries the ticket dialog's OK and the dance that
// ends a traffic-police level. Missions re-point `player` and `playerCom` (the valet takes over).
class ExitCarScript : public Script {
    BUSWAY_COMPONENT(ExitCarScript)

    static void describe(Describe<ExitCarScript>& d);

    static constexpr float kDanceDialogDelay = 1.0f;

    Ref<SceneObject> playerPos1, playerPos2, playerPos3, playerPos4;
    Ref<SceneObject> player;
    Ref<SceneObject> joystick;
    Ref<PhysicsBody> carKinematic1, carKinematic2, carKinematic3, carKinematic4;
    Ref<SceneObject> playerCom;
    Ref<SceneObject> exitCarButton;
    Ref<SceneObject> PlayerAnimator;
    Ref<SceneObject> FakePoliceMan;
    Ref<SceneObject> MyJoystick;
    Ref<AudioSource> GPsound;
    Ref<AudioSource> Dancesound;
    Ref<SceneObject> DanceDialog;
    Ref<SceneObject> speedmeter;

    void ExitCarClicked();
    void CarKinematicFalse();
    void OkButtonclicked();
    void ShowDancingDialog();
    void StartDance();

  private:
    void setBusesKinematic(bool kinematic);
};

}  // namespace busway
