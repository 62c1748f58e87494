#pragma once

#include <glm/glm.hpp>

#include "platform/core/Script.h"

namespace busway {

class CapsuleCollider;
class PhysicsBody;
class PhysicsWorld;

// A walking character: an upright capsule that turns towards its move vector at turnSpeed and
// walks along its heading at walkSpeed x the vector's length (up to 1), slowing while it still
// faces away from where it is told to go. It keeps to the ground, steps up and down kerbs up to
// stepHeight, is stopped by anything taller (sliding along it), and falls under the world's
// gravity off an edge. Moved every physics step through its transform, by raycasts against the
// world's solid colliders; its kinematic body and capsule let triggers see it.
//
// The move vector is in world space: the game turns stick input into it relative to the view it
// shows (see viewRelativeMove), and it holds until set again.
//
// The body and capsule live on the same object; missing ones are added when the mover is created
// (the capsule then stands on the object's origin). The object is taken to be unscaled.
// Scene fields: walkSpeed (1.5 m/s), turnSpeed (360 degrees/s), stepHeight (0.3 m).
class CharacterMover : public Script {
    BUSWAY_COMPONENT(CharacterMover)

  public:
    static void describe(Describe<CharacterMover>& d);

    float walkSpeed = 1.5f;
    float turnSpeed = 360.0f;
    float stepHeight = 0.3f;

    // Only the horizontal part counts.
    void setMove(const glm::vec3& worldMove);
    glm::vec3 move() const { return move_; }
    // The last step's velocity, falling included (for animation).
    glm::vec3 velocity() const { return velocity_; }
    bool isGrounded() const { return grounded_; }

    void onPhysicsStep() override;

  protected:
    void onCreate() override;
    void onEnable() override;

  private:
    struct Shape {
        float radius;
        float height;
        float bottom;  // the capsule's lowest point, up from the object's origin
    };

    Shape shape() const;
    void turn(float seconds);
    glm::vec3 sweep(const PhysicsWorld& world, const glm::vec3& feet, glm::vec3 displacement,
                    const Shape& shape) const;
    void settle(const PhysicsWorld& world, glm::vec3& feet, float seconds, const Shape& shape);

    glm::vec3 move_{0.0f};
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
};

// The world-space move for a stick (x right, y forward) relative to a view: y along the view's
// forward laid flat on the ground, x along its right (a view looking straight down takes its
// forward from its right). Without a view the stick maps onto world +Z and +X.
glm::vec3 viewRelativeMove(glm::vec2 stick, const Transform* view);

}  // namespace busway
