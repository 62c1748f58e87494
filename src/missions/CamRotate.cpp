#include "missions/CamRotate.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"

namespace busway {

void CamRotate::describe(Describe<CamRotate>& d) {
    d.field("target", &CamRotate::target);
    d.field("distance", &CamRotate::distance);
}

void CamRotate::onLateFrame() {
    const glm::vec3 centre = target->transform().position();
    const float t = static_cast<float>(Time::time());
    Transform& self = transform();
    const glm::vec3 at{centre.x + distance * std::sin(t), self.position().y,
                       centre.z + distance * std::cos(t)};
    self.setPosition(at);
    const glm::vec3 look = centre - at;
    // Straight above or below the target (no distance) there is no heading to look along.
    if (glm::length(glm::vec2(look.x, look.z)) > 1e-4f)
        self.setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace busway
