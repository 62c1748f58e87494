/*
 * Keeps each object's position, rotation and scale relative to its parent and works out world
 * values on demand by walking up the parent chain, with no cached matrices. World setters convert
 * their input through the parent and end in the local setters, which advance the pose version. The
 * tree also carries ownership: a parent holds its children's objects by unique_ptr and the scene
 * holds the roots, so setParent moves the owning pointer as well as the link.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace busway {

void Transform::poseChanged() {
    ++poseVersion_;
}

std::uint64_t Transform::poseVersion() const {
    // Summing up the chain makes a moved ancestor show in all its descendants without visiting
    // them: with 3 here and 5 in the parent the result is 8, and 9 once the parent moves.
    std::uint64_t sum = 0;
    for (const Transform* t = this; t; t = t->parent_)
        sum += t->poseVersion_;
    return sum;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    poseChanged();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // The matrix conversion and the products in rotation() expect unit length, and repeated
    // multiplication drifts away from it.
    localRotation_ = glm::normalize(q);
    poseChanged();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    poseChanged();
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Z first, then X, then Y: q = qY * qX * qZ.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // For R = Ry * Rx * Rz: m[2][1] (row 1, column 2) = -sin(x).
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Within about 0.26 degrees of x = 90 or -90, cos(x) is nearly zero. It scales both arguments
    // of each atan2 here, so y and z would come out of rounding noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all the turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combined turn of y and z is defined here, so (90, 30, 10) comes back as about
        // (90, 20, 0): other angles, same rotation.
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;
        // Adding 360 to a tiny negative angle such as -0.000001 rounds to exactly 360 in a float;
        // this brings it back to 0 and keeps results below 360.
        if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(fromEuler(degrees));
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    // Solves parent * local = q for local, so the inverse has to stand on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(fromEuler(degrees));
}

// Multiplies per axis and ignores rotation, so it is exact only while the axes line up. Under a
// parent scaled (2, 1, 1), a child turned 90 degrees about z still reports 2 on x, though its x
// axis is not stretched.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

// Needs a nonzero scale on every axis up the chain, as the matrix has no inverse otherwise.
// setPosition on a child depends on this too.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

Transform& Transform::child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child " + std::to_string(index) + " of \"" + owner_.name() +
                                "\", which has " + std::to_string(children_.size()));
    return children_[index]->transform();
}

// Looks at direct children only and returns the first exact match, or null.
Transform* Transform::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return &c->transform();
    return nullptr;
}

std::size_t Transform::siblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == &owner_) return i;
    } else if (Scene* scene = owner_.scene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (&scene->root(i) == &owner_) return i;
    }
    // Also the answer for an object with neither parent nor scene, so 0 does not prove that it is
    // first in a list.
    return 0;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so it also catches parenting to itself. It runs before
    // anything is modified, so a refused call leaves the tree as it was.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this)
            throw std::invalid_argument("cannot parent \"" + owner_.name() +
                                        "\" under its own child");

    // Must be read before parent_ changes; afterwards the same calls would answer relative to the
    // new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == &owner_; });
        // Take ownership before erasing: erasing a pointer that still owned the object would
        // destroy it in the middle of this call.
        self = std::move(*it);
        siblings.erase(it);
    } else if (owner_.scene()) {
        self = owner_.scene()->detachRoot(owner_);
    } else {
        throw std::logic_error("\"" + owner_.name() + "\" has no owner to move from");
    }

    Scene* targetScene = newParent ? newParent->owner_.scene() : owner_.scene();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        if (targetScene) targetScene->setSceneRecursive(owner_);
    } else {
        targetScene->attachRoot(std::move(self), targetScene->rootCount());
    }

    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale: a world scale of 6 under a parent scaled 2 becomes a
        // local 3.
        setLocalScale(worldScale / parentScale);
    }
    // Needed when keepWorldPose is false: no setter has run then, yet the unchanged local values
    // now give another world pose.
    poseChanged();
    owner_.refreshActiveInHierarchy();
    if (Engine::exists()) Engine::current().hierarchyChanged();
}

}  // namespace busway
