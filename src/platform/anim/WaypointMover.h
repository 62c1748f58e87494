#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/core/Events.h"

namespace busway {

// Moves its object along placed waypoints at a steady speed. Each time it is enabled it reads the
// waypoints' world positions and sets off from where the object stands towards the first one, so
// re-enabling a mover that has arrived walks the path again. Pausing holds it where it is (and
// lasts across re-enabling) until resume(). Not looping, it stops at the last waypoint and runs
// onArrived once; looping, it heads back to the first waypoint after the last. A mover without
// waypoints arrives at once.
//
// Advanced by game delta in the frame's tween phase, so it stands still at time scale 0.
// Scene fields: waypoints (none), speed (1 m/s), loop (false), faceDirection (false: turn to face
// the way it travels), onArrived (none).
class WaypointMover : public Behaviour {
    BUSWAY_COMPONENT(WaypointMover)

  public:
    static void describe(Describe<WaypointMover>& d);

    std::vector<Ref<SceneObject>> waypoints;
    float speed = 1.0f;
    bool loop = false;
    bool faceDirection = false;
    EventList onArrived;

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    bool hasArrived() const { return arrived_; }
    // The waypoint it heads for, counted among those that existed when it started.
    std::size_t targetIndex() const { return target_; }

    void advance(float seconds);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void face(const glm::vec3& direction);
    void arrive();

    std::vector<glm::vec3> points_;
    std::size_t target_ = 0;
    bool paused_ = false;
    bool arrived_ = false;
};

}  // namespace busway
