#pragma once

#include <glm/glm.hpp>

namespace busway {

// The sun's view-projection (an orthographic box along `towardsSun`) holding everything within
// `range` metres of `eye`, whichever way the camera looks, plus casters up to `reachBehind`
// metres further towards the sun. The box moves in whole steps of `step` metres of the sun's
// frame, so it is exactly the same while the eye moves within a step: what stands still can be
// drawn into the map once and kept, and its shadows never shimmer.
glm::mat4 fitSunShadow(const glm::vec3& eye, const glm::vec3& towardsSun, float range,
                       float reachBehind, float step);

}  // namespace busway
