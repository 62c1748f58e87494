/*
 * Builds the line the bus follows over the ground and answers questions about it by arc length,
 * the distance in metres from its start. Path::toTarget joins the bus, a stretch of the route and
 * the target; the constructor then stores the running length at each point. Path::advance turns a
 * position into progress along that line, which pointAt can turn back into a place. cornersOf
 * groups nearby bends for speed planning.
 */
#include "app/AutopilotPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace busway::autopilot {

int firstPointAhead(const std::vector<Ground>& route, Ground from, Ground heading) {
    int best = -1;
    int nearest = -1;
    float bestDistance = std::numeric_limits<float>::max();
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < route.size(); ++i) {
        const Ground offset = route[i] - from;
        const float distance = glm::length(offset);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = static_cast<int>(i);
        }
        if (glm::dot(offset, heading) > 0.0f && distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // With the whole route behind the bus, the nearest point serves instead; an empty route gives
    // -1.
    return best >= 0 ? best : nearest;
}

// The search starts at `first`, so the result never lies before it; -1 means there was nothing to
// search.
int nearestPoint(const std::vector<Ground>& route, Ground to, int first) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < route.size(); ++i) {
        const float distance = glm::distance(route[i], to);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Path::Path(std::vector<Ground> points) : points_(std::move(points)) {
    // Repeated points would give segments without a direction.
    points_.erase(std::unique(points_.begin(), points_.end(),
                              [](Ground a, Ground b) { return glm::distance(a, b) < 1e-3f; }),
                  points_.end());
    arc_.reserve(points_.size());
    float s = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += glm::distance(points_[i - 1], points_[i]);
        arc_.push_back(s);
    }
}

Path Path::toTarget(const std::vector<Ground>& route, Ground bus, Ground heading, Ground target,
                    int* firstRoutePoint) {
    std::vector<Ground> points{bus};
    const int first = firstPointAhead(route, bus, heading);
    const int last = nearestPoint(route, target, first);
    // An empty route leaves both indexes at -1, and the path runs straight from bus to target.
    for (int i = first; i >= 0 && i <= last; ++i)
        points.push_back(route[static_cast<std::size_t>(i)]);
    points.push_back(target);
    if (firstRoutePoint) *firstRoutePoint = first;
    return Path(std::move(points));
}

// Projects `p` onto the path, but only between `progress` and `progress + reach`, so progress
// never falls and cannot jump to a later stretch that passes close by. If no segment lies in that
// window, progress stays as it was.
float Path::advance(Ground p, float& progress, float reach) const {
    float best = std::numeric_limits<float>::max();
    float found = progress;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const float length = arc_[i + 1] - arc_[i];
        // The window as shares of this segment: for one from 10 to 30 m, progress 15 and reach 10
        // allow 0.25 to 0.75. The length is never zero because the constructor drops repeated
        // points.
        const float from = std::clamp((progress - arc_[i]) / length, 0.0f, 1.0f);
        const float to = std::clamp((progress + reach - arc_[i]) / length, 0.0f, 1.0f);
        if (arc_[i + 1] < progress || arc_[i] > progress + reach) continue;
        const Ground a = points_[i];
        const Ground ab = points_[i + 1] - a;
        const float t = std::clamp(glm::dot(p - a, ab) / (length * length), from, to);
        const float distance = glm::distance(p, a + ab * t);
        if (distance < best) {
            best = distance;
            found = arc_[i] + t * length;
        }
    }
    progress = found;
    return found;
}

Ground Path::pointAt(float s) const {
    if (points_.size() < 2) return points_.empty() ? Ground(0.0f) : points_.front();
    std::size_t i = 0;
    // Stops at the last segment at the latest, so an `s` past the end gives a point on that
    // segment's straight extension, while a negative `s` gives the start.
    while (i + 2 < points_.size() && arc_[i + 1] < s)
        ++i;
    const Ground a = points_[i];
    const Ground b = points_[i + 1];
    const float t = (std::max(s, 0.0f) - arc_[i]) / (arc_[i + 1] - arc_[i]);
    return a + (b - a) * t;
}

float Path::turnAt(std::size_t i) const {
    if (i == 0 || i + 1 >= points_.size()) return 0.0f;
    const Ground in = glm::normalize(points_[i] - points_[i - 1]);
    const Ground out = glm::normalize(points_[i + 1] - points_[i]);
    // Rounding can push the dot product just past 1, where acos gives NaN. The angle has no sign,
    // so left and right bends look alike.
    return glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)));
}

std::vector<Corner> cornersOf(const Path& path, float gentleTurn, float span) {
    std::vector<Corner> corners;
    for (std::size_t i = 1; i + 1 < path.points().size(); ++i) {
        const float turn = path.turnAt(i);
        if (turn <= gentleTurn) continue;
        const float at = path.arcAt(i);
        // The gap is measured from the corner's latest point, so a chain of close bends can grow
        // longer than `span`. Turns add up whatever their side: two of 45 degrees 15 m apart, with
        // a span of 20, make one corner of 90.
        if (!corners.empty() && at - corners.back().end <= span) {
            corners.back().end = at;
            corners.back().turn += turn;
        } else {
            corners.push_back({at, at, turn});
        }
    }
    return corners;
}

}  // namespace busway::autopilot
