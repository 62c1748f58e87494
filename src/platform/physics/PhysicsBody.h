#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/core/Script.h"

namespace busway {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // m/s^2 whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // m/s at once, whatever the mass
};

// A rigid body. Dynamic bodies are moved by the world; kinematic ones follow their transform (so
// code, animations and waypoint movers move them) and still push dynamic bodies and meet
// triggers. The flag can switch at any time; a body made kinematic stops dead where it is, one
// made dynamic starts from rest. Moving the transform of a dynamic body by code teleports it
// (keeping its velocity). Deactivating the object clears its velocities.
//
// Damping is a rate per second: without other forces, speed falls as exp(-damping * t).
class PhysicsBody final : public Component {
    BUSWAY_COMPONENT(PhysicsBody)

  public:
    PhysicsBody();
    ~PhysicsBody() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Local offset of the centre of mass from the object's origin, in metres along the object's
    // axes (a low one keeps a bus upright).
    glm::vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const glm::vec3& local);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float perSecond);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float perSecond);

    // A kinematic body reports the velocity it was moved at over the last step.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const glm::vec3& velocity);
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 worldCenterOfMass() const;

    // Forces and torques act on dynamic bodies only; kinematic ones ignore them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The pose at the last two physics ticks, for drawing between them (alpha 0 = previous).
    glm::vec3 interpolatedPosition(float alpha) const;
    glm::quat interpolatedRotation(float alpha) const;

    static void describe(Describe<PhysicsBody>& d);

    // The world's own bookkeeping; nothing outside src/platform/physics looks inside.
    BodyState& state() const { return *state_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    // Applies the settings above to the Bullet body (and the world, when it is in one).
    void settingsChanged();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    glm::vec3 centerOfMass_{0.0f};
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    std::unique_ptr<BodyState> state_;
};

}  // namespace busway
