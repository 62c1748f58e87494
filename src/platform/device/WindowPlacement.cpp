#include "platform/device/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace busway {
namespace {

DesktopBox centredIn(const DesktopBox& area, glm::ivec2 size) {
    return {area.origin + (area.size - size) / 2, size};
}

// The box shrunk to fit the area and moved the least that puts it wholly inside.
DesktopBox keptInside(DesktopBox box, const DesktopBox& area) {
    box.size = glm::clamp(box.size, glm::min(kMinimumWindowSize, area.size), area.size);
    box.origin = glm::clamp(box.origin, area.origin, area.end() - box.size);
    return box;
}

}  // namespace

int DesktopBox::overlapArea(const DesktopBox& other) const {
    const glm::ivec2 low = glm::max(origin, other.origin);
    const glm::ivec2 high = glm::min(end(), other.end());
    const glm::ivec2 extent = glm::max(high - low, glm::ivec2(0));
    return extent.x * extent.y;
}

glm::ivec2 fittedWindowSize(glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0) return kMinimumWindowSize;
    const glm::vec2 room = glm::vec2(usable) * kDesktopShare;
    glm::vec2 size{room.x, room.x * 9.0f / 16.0f};
    if (size.y > room.y) size = {room.y * 16.0f / 9.0f, room.y};
    // Even sides keep the centre of the picture on a whole pixel.
    const glm::ivec2 even = glm::ivec2(glm::floor(size / 2.0f)) * 2;
    return glm::min(glm::max(even, kMinimumWindowSize), usable);
}

WindowPlacement chooseWindowPlacement(const std::optional<WindowPlacement>& saved,
                                      const std::vector<DesktopBox>& usable) {
    const DesktopBox primary = usable.empty() ? DesktopBox{{0, 0}, {1280, 720}} : usable.front();
    if (saved && saved->box.size.x > 0 && saved->box.size.y > 0) {
        const DesktopBox* best = nullptr;
        int bestOverlap = 0;
        for (const DesktopBox& area : usable) {
            const int overlap = saved->box.overlapArea(area);
            if (overlap > bestOverlap) {
                best = &area;
                bestOverlap = overlap;
            }
        }
        // A window left on a display that is gone comes back on the primary, at its own size.
        if (best) return {keptInside(saved->box, *best), saved->fullscreen};
        return {keptInside(centredIn(primary, saved->box.size), primary), saved->fullscreen};
    }
    return {centredIn(primary, fittedWindowSize(primary.size)), false};
}

}  // namespace busway
