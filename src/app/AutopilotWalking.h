#pragma once

#include <functional>
#include <string>

#include "app/Autopilot.h"

namespace busway {

class Engine;
class Fingers;

// Walks the walking character (the driver or the valet, whichever is out) to a place with one
// finger on the on-screen joystick, dragged the way the character should go as the camera shows
// it. The way: through the level's walking points ("WalkRoute", like "Route" for the bus) ahead
// of the walker up to the one nearest the target, then the target.
//
// Arrived means, by target: a bus (it has a VehicleController): the walker's enter button shows;
// a stopped traffic car (a TrafficStop): the walker's capsule reaches its ticket zone; anything
// else with a box collider (a meeting point, a ticket zone): the capsule reaches the box's
// footprint. The finger is lifted on arrival, so the stick rests at 0.
PilotOutcome walkWithJoystick(Engine& engine, Fingers& fingers, const std::function<bool()>& frame,
                              const std::string& path);

}  // namespace busway
