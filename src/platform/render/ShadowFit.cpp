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

}  // namespace busway
