#pragma once

#include <functional>
#include <string>

namespace busway {

class Engine;
class Fingers;

// How a drive ended.
struct PilotOutcome {
    bool arrived = false;
    // Why it did not arrive ("stuck at (12.0, 40.5) near route point 3 after 30.0 s", "Level/Hud/
    // Accel covered by Level/Dialogs/PauseDialog", ...). Empty when it arrived, and when the frames
    // stopped for a reason the caller reports itself (a script fault, a quit).
    std::string failure;
};

// Drives the player's bus to a place through the on-screen controls only, as a player would: it
// looks at the world (the bus's position and speed, the target's box, the level's "Route"
// waypoints) and moves fingers (pedals, steer buttons or wheel, device tilt, by the stored control
// scheme). It never moves anything itself and never calls a script.
//
// The way: from the route point nearest the bus that lies ahead, along the route to the point
// nearest the target, then to the target's centre. Steering is pure pursuit of a point a little
// ahead on that way; the speed slows for corners and, by the distance left, for the stop. Route
// points may carry a RouteHint: the leg into such a point is driven at the speed it asks (a ramp's
// run-up, a ring), and a finger taps the bus's RAMP button as it passes one that asks for it.
// The drive is done when the bus stands still with its centre inside the target's box (or the
// bay has locked it there), or when the target stops being active (a bay that has served its stop
// goes away). A target that asks for a speed is passed through instead: done as the bus passes
// it, or when the game takes the driving buttons away on the way (a task's last item does), since
// the bus carries on by itself. A traffic car is reached once its stop button shows: the bus
// brakes to a stand behind it.
class Autopilot {
  public:
    // `frame` runs one frame of the game; false stops the drive at once.
    Autopilot(Engine& engine, Fingers& fingers, std::function<bool()> frame);

    PilotOutcome driveTo(const std::string& path);
    // The walking character, on the joystick (see AutopilotWalking.h).
    PilotOutcome walkTo(const std::string& path);

  private:
    Engine& engine_;
    Fingers& fingers_;
    std::function<bool()> frame_;
};

// "12.0": how the autopilot and autoplay write seconds and positions.
std::string oneDecimal(double value);

}  // namespace busway
