/*
 * Runs the ticket scene on the walker's side. The trigger halts the walker and opens the dialog;
 * DialougeBoxFalse, which ExitCarScript::OkButtonclicked calls, closes it and brings out the
 * passenger.
 */
#include "missions/ChallanPositionScript.h"

#include "missions/ExitCarScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider.h"
#include "state/StoreKeys.h"
#include "state/Tags.h"

namespace busway {

void ChallanPositionScript::describe(Describe<ChallanPositionScript>& d) {
    d.field("challandialouge", &ChallanPositionScript::challandialouge);
    d.field("passengercharacter", &ChallanPositionScript::passengercharacter);
    d.field("parkingpath", &ChallanPositionScript::parkingpath);
    d.method("DialougeBoxFalse", &ChallanPositionScript::DialougeBoxFalse);
}

void ChallanPositionScript::onTriggerEnter(Collider& other) {
    // The open dialog doubles as the "already handled" state, so no flag is kept: once it is
    // closed, meeting the zone opens it again.
    if (!other.object().compareTag(tags::challan) || challandialouge->activeInHierarchy()) return;
    // The hidden joystick writes no more, so the walker would keep the last pair.
    SettingsStore& store = Engine::current().store();
    store.setFloat(keys::JoyStickValX, 0.0f);
    store.setFloat(keys::JoyStickValY, 0.0f);
    // The joystick object belongs to ExitCarScript's fields, so the level needs one of those for
    // this step.
    Ref<ExitCarScript>(Engine::current().findOfType<ExitCarScript>())->MyJoystick->setActive(false);
    Log::info("joystick false");
    challandialouge->setActive(true);
}

// The joystick hidden by the trigger is not shown again here.
void ChallanPositionScript::DialougeBoxFalse() {
    challandialouge->setActive(false);
    parkingpath->setActive(false);
    passengercharacter->setActive(true);
    Ref<Animator>(passengercharacter->get<Animator>())->setEnabled(true);
}

}  // namespace busway
