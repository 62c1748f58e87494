#include "missions/IntroFlightLanding.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"

namespace busway {

void IntroFlightLanding::describe(Describe<IntroFlightLanding>& d) {
    d.field("drivingCamera", &IntroFlightLanding::drivingCamera);
}

void IntroFlightLanding::onLateFrame() {
    if (landed_) return;
    landed_ = true;
    const Animator& animator = *object().get<Animator>();
    const AnimClip& clip = *animator.currentClip();
    const AnimPose& rest = animator.restPose();
    // The clip's last pose in the parent's space (a channel without keys keeps the rest pose).
    const glm::vec3 endPosition =
        rest.position + (clip.position.empty() ? glm::vec3(0.0f) : clip.position.back().value);
    const glm::quat endRotation =
        rest.rotation *
        (clip.rotation.empty() ? glm::quat(1, 0, 0, 0) : clip.rotation.back().value);
    // The parent pose that puts that last pose on the driving camera.
    Transform& parent = *transform().parent();
    const Transform& target = drivingCamera->transform();
    const glm::quat parentRotation = target.rotation() * glm::inverse(endRotation);
    parent.setRotation(parentRotation);
    parent.setPosition(target.position() - parentRotation * endPosition);
}

}  // namespace busway
