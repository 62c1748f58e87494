/*
 * Finds where a path meets given route points and turns the speeds asked there into a cruising
 * speed for any place along it. Points are matched by position while walking the path, so the
 * results come out in path order, which markedCruise relies on.
 */
#include "app/AutopilotRouteSpeed.h"

#include <algorithm>

#include "app/AutopilotDriving.h"

namespace busway::autopilot {

namespace {

// The hinted point that path point `i` is, or -1.
int hintAt(const Path& path, std::size_t i, const std::vector<Ground>& hinted) {
    constexpr float kSamePoint = 1e-2f;
    for (std::size_t h = 0; h < hinted.size(); ++h)
        if (glm::distance(path.points()[i], hinted[h]) < kSamePoint) return static_cast<int>(h);
    return -1;
}

}  // namespace

std::vector<float> passings(const Path& path, const std::vector<Ground>& points) {
    std::vector<float> arcs;
    for (std::size_t i = 0; i < path.points().size(); ++i)
        if (hintAt(path, i, points) >= 0) arcs.push_back(path.arcAt(i));
    return arcs;
}

std::vector<SpeedMark> speedMarks(const Path& path, const std::vector<Ground>& hinted,
                                  const std::vector<float>& speeds) {
    std::vector<SpeedMark> marks;
    for (std::size_t i = 0; i < path.points().size(); ++i) {
        const int h = hintAt(path, i, hinted);
        // A hint with no entry in speeds is skipped like one that asks for 0.
        if (h >= 0 && static_cast<std::size_t>(h) < speeds.size() && speeds[h] > 0.0f)
            marks.push_back({path.arcAt(i), speeds[h]});
    }
    return marks;
}

float markedCruise(const std::vector<SpeedMark>& marks, float s, float cruise, float deceleration) {
    const auto next =
        std::find_if(marks.begin(), marks.end(), [s](const SpeedMark& m) { return m.at >= s; });
    if (next == marks.end()) return cruise;
    float speed = next->speed;
    // Later marks count too: a slow one shortly after a faster one may need braking before the
    // nearer one is reached.
    for (auto m = next; m != marks.end(); ++m)
        speed = std::min(speed, approachSpeed(m->speed, m->at - s, deceleration));
    return speed;
}

}  // namespace busway::autopilot
