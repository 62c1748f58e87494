/*
 * Hands the same game delta to each live mover, read once before the visit.
 */
#include "platform/anim/WaypointMoverSystem.h"

#include "platform/core/Time.h"

namespace busway {

void WaypointMoverSystem::tweenPhase() {
    const float delta = Time::delta();
    movers_.forEachLive([delta](WaypointMover& mover) { mover.advance(delta); });
}

}  // namespace busway
