#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace busway {

// Turns the transform by `degrees` about one of its own axes.
inline void spinAboutOwnAxis(Transform& transform, const glm::vec3& axis, float degrees) {
    transform.setLocalRotation(transform.localRotation() *
                               glm::angleAxis(glm::radians(degrees), axis));
}

}  // namespace busway
