#pragma once

// Conversions between our maths types and Bullet's; private to src/platform/physics.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace busway {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A rigid placement: where something is and which way it faces, without scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btTransform toBt(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}
inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}
inline Pose worldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

}  // namespace busway
