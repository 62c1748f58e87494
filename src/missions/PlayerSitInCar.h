#pragma once

#include "platform/core/Script.h"

namespace busway {

// The walking character's reach for the bus: a trigger volume on the walker, held off the ground
// because it reacts to whatever stays in it. The bus ("sitcar") coming into reach shows the enter
// button; anything staying keeps it shown, anything leaving hides it. Entering puts the driver
// back into the bus where it was left.
class PlayerSitInCar : public Script {
    BUSWAY_COMPONENT(PlayerSitInCar)

    static void describe(Describe<PlayerSitInCar>& d);

    Ref<SceneObject> carCom1, carCom2, carCom3, carCom4;
    Ref<SceneObject> player;
    Ref<SceneObject> enterCarButton;
    Ref<SceneObject> joystick;
    Ref<SceneObject> exitButton;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void EnterButtonClicked();
};

}  // namespace busway
