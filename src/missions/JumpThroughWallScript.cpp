/*
 * Counts the bus's passes through the wall's trigger, starting from zero, and hands each one to
 * countStuntItem with the label and the scene's total.
 */
#include "missions/JumpThroughWallScript.h"

#include "missions/StuntCount.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {

void JumpThroughWallScript::describe(Describe<JumpThroughWallScript>& d) {
    d.field("totalwallcount", &JumpThroughWallScript::totalwallcount);
    d.field("totalwallstext", &JumpThroughWallScript::totalwallstext);
}

void JumpThroughWallScript::onStart() {
    totalwalls = 0;
}

void JumpThroughWallScript::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::Player)) return;
    // Items are numbered from 0, so kLastItem = 1 stands for the second pass.
    countStuntItem(totalwalls, kLastItem, *totalwallstext, totalwallcount);
}

}  // namespace busway
