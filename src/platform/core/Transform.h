#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace busway {

class SceneObject;

// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Left-handed, Y up, metres; Euler angles in degrees, applied Z, then X, then Y.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& object() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Children are seen whether active or not.
    Transform& child(std::size_t index) const;
    Transform* findChild(std::string_view name) const;
    // Index of this transform among its parent's children (or among the scene's roots).
    std::size_t siblingIndex() const;

    // Keeps the world pose unless told otherwise; nullptr makes it a root of its scene.
    void setParent(Transform* newParent, bool keepWorldPose = true);

    // Counts every pose change of this transform or an ancestor, so bodies and renderers can tell
    // that code moved something since they last looked.
    std::uint64_t poseVersion() const;

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    void poseChanged();

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t poseVersion_ = 0;
};

}  // namespace busway
