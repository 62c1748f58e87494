/*
 * Pauses the mover of a traffic car that enters the zone and resumes it on exit. The wheels are
 * switched through every `TrafficStop` the engine finds, not just the one on the car that entered.
 */
#include "missions/carsstop.h"

#include "missions/TrafficStop.h"
#include "platform/anim/WaypointMover.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace busway {
namespace {

void spinKnownCars(bool spin) {
    for (TrafficStop* stop : Engine::current().findAllOfType<TrafficStop>()) {
        // `car` may still be unset, and both wheel methods dereference it.
        if (!stop->car) continue;
        if (spin)
            stop->WheelRotationTrue();
        else
            stop->WheelRotationFalse();
    }
}

}  // namespace

void carsstop::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::trafficstop)) return;
    Log::info("cars stop");
    Ref<WaypointMover>(other.object().get<WaypointMover>())->pause();
    Log::info("traffic stop");
    spinKnownCars(false);
}

void carsstop::onTriggerExit(Collider& other) {
    if (!other.object().compareTag(tags::trafficstop)) return;
    Ref<WaypointMover>(other.object().get<WaypointMover>())->resume();
    spinKnownCars(true);
}

}  // namespace busway
