#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"

namespace busway {

class PhysicsBody;
struct ColliderState;
struct MeshData;

// A shape on an object. It belongs to the nearest body on its object or an ancestor; without one
// it is static. A trigger collider reports overlaps and pushes nothing. Shapes follow the object's
// scale; `center` is an offset in the object's own (scaled) axes.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Turning a collider into a trigger or back starts its pairs afresh (no exit, new enters).
    void setTrigger(bool trigger);
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& local);
    // Friction and bounciness of two touching colliders are averaged. A body uses those of its
    // first solid collider.
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }

    // Colliders meet only colliders on their own layer (0 unless a scene says otherwise), so a
    // probe on a layer of its own meets only the volumes made for it. A body's solid colliders
    // move as one shape on layer 0; the layer is read when the collider enters the world.
    int layer() const { return layer_; }
    // Takes effect when the collider next enters the world (its first step, or when enabled).
    void setLayer(int layer) { layer_ = layer; }

    // The body this collider moves with, if any.
    PhysicsBody* attachedBody() const;

    ColliderState& state() const { return *state_; }

  protected:
    template <class T>
    static void describeCollider(Describe<T>& d) {
        d.field("isTrigger", &Collider::isTrigger_);
        d.field("center", &Collider::center_);
        d.field("friction", &Collider::friction_);
        d.field("bounciness", &Collider::bounciness_);
        d.field("layer", &Collider::layer_);
    }
    void onEnable() override;
    void onDisable() override;
    // The shape changed: the world rebuilds it at once, keeping its pairs.
    void shapeChanged();

  private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    int layer_ = 0;
    std::unique_ptr<ColliderState> state_;
};

class BoxCollider : public Collider {
    BUSWAY_COMPONENT(BoxCollider)
  public:
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);
    static void describe(Describe<BoxCollider>& d);

  private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
    BUSWAY_COMPONENT(SphereCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    static void describe(Describe<SphereCollider>& d);

  private:
    float radius_ = 0.5f;
};

// Upright (Y) unless `direction` says X (0) or Z (2); `height` includes the end caps.
class CapsuleCollider : public Collider {
    BUSWAY_COMPONENT(CapsuleCollider)
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    static void describe(Describe<CapsuleCollider>& d);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh (roads, kerbs, ramps) from a mesh asset or a mesh built in code, at the
// object's scale. On a body it collides as the convex hull of its vertices.
class MeshCollider : public Collider {
    BUSWAY_COMPONENT(MeshCollider)
  public:
    const MeshRef& mesh() const { return mesh_; }
    void setMesh(const MeshRef& mesh);
    // A mesh made by code; it takes the place of the named asset.
    void setMeshData(std::shared_ptr<const MeshData> data);
    // The triangles it collides with: the code-made mesh, else the asset's; nullptr if neither.
    const MeshData* meshData() const;
    static void describe(Describe<MeshCollider>& d);

  private:
    MeshRef mesh_;
    std::shared_ptr<const MeshData> data_;
};

// What onCollisionEnter is told: the other side and where they met.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    PhysicsBody* body = nullptr;   // its body, if it has one
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // pointing towards the receiver
    // The receiver's velocity minus the other's at the contact point, as they met.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace busway
