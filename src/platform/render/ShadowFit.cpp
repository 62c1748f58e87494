#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace busway {

glm::mat4 fitSunShadow(const glm::vec3& eye, const glm::vec3& towardsSun, float range,
                       float reachBehind, float step) {
    const glm::vec3 sun = glm::normalize(towardsSun);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAtLH(glm::vec3(0.0f), -sun, up);

    step = std::max(step, 1e-3f);
    glm::vec3 centre = glm::vec3(axes * glm::vec4(eye, 1.0f));
    centre = glm::floor(centre / step) * step + step * 0.5f;
    // The eye lies within half a step of the snapped centre along each axis.
    const float radius = range + step;
    const float back = radius + reachBehind;
    const glm::mat4 projection =
        glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius,
                        centre.y + radius, centre.z - back, centre.z + radius);
    return projection * axes;
}

MapArea MapArea::joined(const MapArea& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
            std::max(y1, other.y1)};
}

MapArea mapAreaOf(const glm::mat4& sunViewProjection, const Sphere& bounds, int size) {
    const glm::vec4 at = sunViewProjection * glm::vec4(bounds.centre, 1.0f);
    const auto texels = [&](int row) {
        // An orthographic box scales every direction of a row alike: the sphere's extent is its
        // radius times the row's length.
        const glm::vec3 axis(sunViewProjection[0][row], sunViewProjection[1][row],
                             sunViewProjection[2][row]);
        const float half = bounds.radius * glm::length(axis);
        const float scale = 0.5f * static_cast<float>(size);
        const float low = (at[row] - half + 1.0f) * scale, high = (at[row] + half + 1.0f) * scale;
        // Past the map's edges: clamped before the float becomes an int.
        const float edge = static_cast<float>(size) + 1.0f;
        return glm::ivec2(static_cast<int>(std::floor(std::clamp(low, -1.0f, edge))) - 1,
                          static_cast<int>(std::ceil(std::clamp(high, -1.0f, edge))) + 1);
    };
    const glm::ivec2 x = glm::clamp(texels(0), 0, size), y = glm::clamp(texels(1), 0, size);
    return {x[0], y[0], x[1], y[1]};
}

}  // namespace busway
