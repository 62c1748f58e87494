#pragma once

#include <vector>

#include "app/AutopilotPath.h"

namespace busway::autopilot {

// A point of the path the route asks to pass at a speed (a ramp's run-up and lip, a ring).
struct SpeedMark {
    float at = 0.0f;  // arc length along the path
    float speed = 0.0f;
};

// Arc lengths at which the path passes through `points`, in path order; a point the path does not
// pass through gives none.
std::vector<float> passings(const Path& path, const std::vector<Ground>& points);

// Where the path meets the points in `hinted` (positions with their speeds), as marks in path
// order; a point that asks for no speed (0) or that the path does not pass through gives none.
std::vector<SpeedMark> speedMarks(const Path& path, const std::vector<Ground>& hinted,
                                  const std::vector<float>& speeds);

// The cruising speed at arc length `s`: the leg into a mark is driven at that mark's speed, so
// the bus arrives at it going as asked, and one slower than the leg before it is braked for at
// `deceleration`; past the last mark, `cruise`.
float markedCruise(const std::vector<SpeedMark>& marks, float s, float cruise, float deceleration);

}  // namespace busway::autopilot
