#pragma once

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"

namespace busway {

// Tells the player that a step counted: when a collider tagged `reactsTo` enters this trigger,
// the level's HudNotice shows `message` and plays `sound` (from the HUD, so a bay that removes
// itself at once does not cut it short). Placed beside the script that does the counting (a
// checkpoint gate, a passenger's end trigger), and listed before it, since that script may hide
// what entered. A level without a HudNotice gives no feedback.
//
// Scene fields: reactsTo ("Player"), message (""), sound (none).
class TriggerFeedback : public Script {
    BUSWAY_COMPONENT(TriggerFeedback)

  public:
    static void describe(Describe<TriggerFeedback>& d);

    std::string reactsTo = "Player";
    std::string message;
    AudioClipRef sound;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace busway
