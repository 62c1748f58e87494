/*
 * Walks a fixed list of points copied from the waypoint objects in onEnable, so moving a waypoint
 * afterwards has no effect until the next enable. WaypointMoverSystem calls advance, which turns
 * speed and time into a distance and spends it hop by hop. The transform is written once, after
 * the last hop, and only then does arrive run the listeners, which therefore see the final
 * position.
 */
#include "platform/anim/WaypointMover.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/WaypointMoverSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {

void WaypointMover::describe(Describe<WaypointMover>& d) {
    d.field("waypoints", &WaypointMover::waypoints);
    d.field("speed", &WaypointMover::speed);
    d.field("loop", &WaypointMover::loop);
    d.field("faceDirection", &WaypointMover::faceDirection);
    d.field("onArrived", &WaypointMover::onArrived);
}

void WaypointMover::advance(float seconds) {
    if (paused_ || arrived_) return;
    if (points_.empty()) return arrive();
    // A distance budget: speed 2 for 0.5 seconds gives 1. If the next waypoint is 0.4 away, the
    // other 0.6 is spent towards the one after it, so corners cost no time.
    float remaining = std::max(speed, 0.0f) * seconds;
    if (remaining <= 0.0f) return;

    glm::vec3 position = transform().position();
    glm::vec3 heading(0.0f);
    bool reachedEnd = false;
    // Each hop ends at a waypoint; the cap keeps a looping path of coinciding points from
    // spinning forever.
    for (std::size_t hops = 0; remaining > 0.0f && hops <= points_.size(); ++hops) {
        const glm::vec3 toTarget = points_[target_] - position;
        const float distance = glm::length(toTarget);
        // Keeps the last direction that had a length, so a hop onto a coinciding point does not
        // wipe the heading.
        if (distance > 0.0f) heading = toTarget;
        if (distance > remaining) {
            position += toTarget * (remaining / distance);
            break;
        }
        position = points_[target_];
        remaining -= distance;
        if (target_ + 1 < points_.size()) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            reachedEnd = true;
            break;
        }
    }
    transform().setPosition(position);
    if (faceDirection && heading != glm::vec3(0.0f)) face(heading);
    if (reachedEnd) arrive();
}

void WaypointMover::onEnable() {
    // Rebuilt from scratch, because targetIndex counts within this list, from which lost waypoints
    // are left out.
    points_.clear();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (SceneObject* point = waypoints[i].get())
            points_.push_back(point->transform().position());
        else
            Log::error("WaypointMover on \"" + object().name() + "\": waypoint " +
                       std::to_string(i) + " is gone; the path goes on without it");
    }
    target_ = 0;
    arrived_ = false;
    Engine::current().system<WaypointMoverSystem>().add(*this);
}

void WaypointMover::onDisable() {
    Engine::current().system<WaypointMoverSystem>().remove(*this);
}

void WaypointMover::face(const glm::vec3& direction) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The caller passes only non-zero directions; a zero vector could not be normalized.
    const glm::vec3 forward = glm::normalize(direction);
    // Straight up or down has no heading to turn to.
    if (std::abs(glm::dot(forward, up)) > 0.999f) return;
    transform().setRotation(glm::quatLookAtLH(forward, up));
}

void WaypointMover::arrive() {
    // Set before the listeners run: if one of them leads to onEnable, the flag cleared there must
    // not be overwritten afterwards.
    arrived_ = true;
    Engine::current().guard(*this, "onArrived", [this] { onArrived.invoke(); });
}

}  // namespace busway
