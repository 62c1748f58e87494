/*
 * Samples a clip's keys at a given time and writes the result, combined with the rest pose, to a
 * Transform. Positions and scales blend linearly, rotations by slerp.
 */
#include "platform/anim/AnimClip.h"

#include "platform/core/Transform.h"

namespace busway {
namespace {

glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float f) {
    return glm::mix(a, b, f);
}
glm::quat blend(const glm::quat& a, const glm::quat& b, float f) {
    return glm::slerp(a, b, f);
}

// Holds the first and last keys' values outside them.
template <class V>
V sample(const std::vector<AnimKey<V>>& keys, float time) {
    // Needs at least one key, which applyClip checks for each channel.
    if (time <= keys.front().t) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimKey<V>& a = keys[i - 1];
        const AnimKey<V>& b = keys[i];
        // Keys at t = 1 and t = 3 give time 1.5 a factor of 0.5 / 2 = 0.25. Two keys at the same
        // time never match here, so the divisor is above zero and the value jumps between them.
        if (time < b.t) return blend(a.value, b.value, (time - a.t) / (b.t - a.t));
    }
    return keys.back().value;
}

}  // namespace

void applyClip(const AnimClip& clip, float time, const AnimPose& rest, Transform& transform) {
    if (!clip.position.empty())
        transform.setLocalPosition(rest.position + sample(clip.position, time));
    if (!clip.rotation.empty())
        transform.setLocalRotation(rest.rotation * sample(clip.rotation, time));
    if (!clip.scale.empty()) transform.setLocalScale(rest.scale * sample(clip.scale, time));
}

}  // namespace busway
