#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace busway {

// Where a camera stands and how wide it sees, for fitting the sun's shadow map around it.
struct ViewVolume {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 1.0f;
    float nearClip = 0.3f;
};

// The sun's view-projection (an orthographic box along `towardsSun`) holding the camera's view
// out to `range` metres, plus casters up to `reachBehind` metres further towards the sun. The box
// moves in whole shadow-map texels so still shadows do not shimmer as the camera moves.
glm::mat4 fitSunShadow(const ViewVolume& view, const glm::vec3& towardsSun, float range,
                       float reachBehind, int mapSize);

}  // namespace busway
