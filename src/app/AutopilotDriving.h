#pragma once

#include "app/AutopilotPath.h"

namespace busway::autopilot {

// What the autopilot knows of the bus it drives, read off its wheels.
struct BusShape {
    float wheelbase = 6.0f;  // m, front axle to the mean of the rear ones
    float rearAxle = -2.5f;  // m along the bus's forward axis from its pivot
    // The wheel lock the controller allows at walking pace and at `highSpeedSteerSpeed` and above.
    float maxSteerAngle = 35.0f;
    float highSpeedSteerAngle = 7.0f;
    float highSpeedSteerSpeed = 20.0f;
};

// Wheel lock in degrees at `speed` (m/s), narrowing linearly as the controller does.
float steerLimit(const BusShape& bus, float speed);

// Pure pursuit: the wheel angle (degrees, positive to the right) that puts the rear axle, heading
// along `heading` (unit), on a circle through `aim`.
float pursuitWheelAngle(Ground rearAxle, Ground heading, Ground aim, float wheelbase);

// How far ahead of the rear axle the aim point lies (m): longer at speed, so the bus does not
// weave, never shorter than the bus's wheelbase.
float lookAhead(const BusShape& bus, float speed);

struct SpeedPlan {
    float cruise = 12.0f;       // m/s on the straight
    float tightCorner = 4.5f;   // m/s through a right-angle turn or sharper
    float gentleTurn = 5.0f;    // degrees of turn that need no slowing
    float cornerSpan = 20.0f;   // m: turning points this close together make one corner
    float cornerExit = 6.0f;    // m past a corner's last point before speeding up
    float deceleration = 1.5f;  // m/s^2 planned, well inside what the brakes give
};

// The speed to take a turn of `turnDegrees` at: the cruise speed up to a gentle turn, down to the
// tight-corner speed at 90 degrees and beyond.
float cornerSpeed(float turnDegrees, const SpeedPlan& plan);

// Distance (m) to slow from `speed` to `to` at `deceleration`; 0 when already at or below it.
float brakingDistance(float speed, float to, float deceleration);

// The highest speed `distance` metres before a point to be passed at `speedThere` from which the
// bus still gets down to it at `deceleration`.
float approachSpeed(float speedThere, float distance, float deceleration);

// The speed wanted at arc length `s` of the path: the cruise speed, held down by the corners ahead
// (approached at the planned deceleration, then held from a corner's first point until the bus is
// `cornerExit` metres past its last) and, with `stopAtEnd`, by the stop at the path's end, where
// it falls to 0.
float plannedSpeed(const Path& path, float s, const SpeedPlan& plan, bool stopAtEnd = true);

// Which steer button to hold (-1 left, 0 none, 1 right) so the wheels, which turn at a limited rate
// towards full lock while a button is held and back to straight when none is, come to the wished
// angle. `wish` and `seen` (the angle the front wheels show now) are shares of full lock, -1..1;
// within `tolerance` of the wish the previous press is kept, so the wheels dither about it.
int steerPress(float wish, float seen, int previous, float tolerance = 0.05f);

// Turns a wish between -1 and 1 into presses of a two-way control held for whole frames (-1, 0
// or 1), so that over a few frames the presses average to the wish.
class PulseModulator {
  public:
    int next(float wish);
    void reset() { carry_ = 0.0f; }

  private:
    float carry_ = 0.0f;
};

}  // namespace busway::autopilot
