#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace busway::autopilot {

// Ground positions are (x, z) pairs: the autopilot plans on the ground plane and leaves height to
// the road.
using Ground = glm::vec2;

inline Ground ground(const glm::vec3& p) {
    return {p.x, p.z};
}

// The side a heading's right hand points to, on the ground plane (left-handed, Y up).
inline Ground rightOf(Ground heading) {
    return {heading.y, -heading.x};
}

// Index of the route point nearest `from` among those ahead of it along `heading`; the nearest of
// all when none lies ahead; -1 for an empty route.
int firstPointAhead(const std::vector<Ground>& route, Ground from, Ground heading);

// Index of the route point nearest `to`, searching from `first` on; -1 when there is none.
int nearestPoint(const std::vector<Ground>& route, Ground to, int first = 0);

// A polyline driven from its first point to its last, measured by arc length.
class Path {
  public:
    explicit Path(std::vector<Ground> points);

    // From the bus through the route points ahead of it up to the one nearest the target, then the
    // target itself. `firstRoutePoint` receives the index of the first route point used (-1 when
    // the route is empty and the path goes straight at the target).
    static Path toTarget(const std::vector<Ground>& route, Ground bus, Ground heading,
                         Ground target, int* firstRoutePoint = nullptr);

    const std::vector<Ground>& points() const { return points_; }
    float length() const { return arc_.empty() ? 0.0f : arc_.back(); }
    // Arc length at point i.
    float arcAt(std::size_t i) const { return arc_[i]; }

    // Moves `progress` (an arc length) to the point of the path nearest `p` among those from
    // `progress` to `reach` metres further on, and returns it: the bus's place on the path, which
    // only ever moves forward, so a path that doubles back or crosses itself is followed in order.
    float advance(Ground p, float& progress, float reach) const;
    // The point at arc length `s`; past the end the last segment carries on straight, so an aim
    // point never collapses onto the bus at the stop.
    Ground pointAt(float s) const;
    // How sharply the path turns at point i, in degrees (0 straight on, 180 back); 0 at the ends.
    float turnAt(std::size_t i) const;

  private:
    std::vector<Ground> points_;
    std::vector<float> arc_;
};

// A stretch of the path where it turns: consecutive points that turn by more than a gentle bend,
// each within a span of the previous one, so a corner drawn as a point before and one after the
// turn is the one corner it is.
struct Corner {
    float start = 0.0f;  // arc length of its first point
    float end = 0.0f;    // and of its last
    float turn = 0.0f;   // degrees, the points' turns added up
};

std::vector<Corner> cornersOf(const Path& path, float gentleTurn, float span);

}  // namespace busway::autopilot
