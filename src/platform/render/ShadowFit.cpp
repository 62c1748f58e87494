#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace busway {

glm::mat4 fitSunShadow(const ViewVolume& view, const glm::vec3& towardsSun, float range,
                       float reachBehind, int mapSize) {
    // The sphere around the view's slice from near to `range` does not change size as the
    // camera turns, so neither does the texel size.
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float tanX = tanY * view.aspect;
    std::array<glm::vec3, 8> corners;
    std::size_t n = 0;
    for (const float depth : {view.nearClip, range})
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                corners[n++] = view.position + view.rotation * glm::vec3(sx * tanX * depth,
                                                                         sy * tanY * depth, depth);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::distance(centre, c));

    const glm::vec3 sun = glm::normalize(towardsSun);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAtLH(glm::vec3(0.0f), -sun, up);

    // Snap the centre to the texel grid in the sun's plane.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 lightCentre = glm::vec3(axes * glm::vec4(centre, 1.0f));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;

    const float back = radius + reachBehind;
    const glm::mat4 projection =
        glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                        lightCentre.y + radius, lightCentre.z - back, lightCentre.z + radius);
    return projection * axes;
}

}  // namespace busway
