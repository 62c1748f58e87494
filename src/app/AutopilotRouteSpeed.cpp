#include "app/AutopilotRouteSpeed.h"

#include <algorithm>

#include "app/AutopilotDriving.h"

namespace busway::autopilot {

std::vector<SpeedMark> speedMarks(const Path& path, const std::vector<Ground>& hinted,
                                  const std::vector<float>& speeds) {
    constexpr float kSamePoint = 1e-2f;
    std::vector<SpeedMark> marks;
    for (std::size_t i = 0; i < path.points().size(); ++i)
        for (std::size_t h = 0; h < hinted.size() && h < speeds.size(); ++h)
            if (speeds[h] > 0.0f && glm::distance(path.points()[i], hinted[h]) < kSamePoint) {
                marks.push_back({path.arcAt(i), speeds[h]});
                break;
            }
    return marks;
}

float markedCruise(const std::vector<SpeedMark>& marks, float s, float cruise, float deceleration) {
    const auto next =
        std::find_if(marks.begin(), marks.end(), [s](const SpeedMark& m) { return m.at >= s; });
    if (next == marks.end()) return cruise;
    float speed = next->speed;
    for (auto m = next; m != marks.end(); ++m)
        speed = std::min(speed, approachSpeed(m->speed, m->at - s, deceleration));
    return speed;
}

}  // namespace busway::autopilot
