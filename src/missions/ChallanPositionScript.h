#pragma once

#include "platform/core/Script.h"

namespace busway {

// On the walking driver: meeting the ticket zone ("challan") beside the stopped car stops the
// walker (the stored stick goes to 0 and the joystick is hidden) and opens the ticket dialog,
// once while it is open. Accepting the ticket closes it and brings out the passenger.
class ChallanPositionScript : public Script {
    BUSWAY_COMPONENT(ChallanPositionScript)

    static void describe(Describe<ChallanPositionScript>& d);

    Ref<SceneObject> challandialouge;
    Ref<SceneObject> passengercharacter;
    Ref<SceneObject> parkingpath;

    void onTriggerEnter(Collider& other) override;

    void DialougeBoxFalse();
};

}  // namespace busway
