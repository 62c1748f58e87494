#pragma once

#include "platform/core/Script.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/ChoiceCodec.h"

namespace busway {

// The nitro boost on a bus: while the button is held it pushes the bus forward up to a speed cap,
// burns the two afterburners and widens the main camera's view; released, the view narrows back.
class VehicleNitro : public Script {
    BUSWAY_COMPONENT(VehicleNitro)

    // Only Acceleration boosts; Impulse shows the afterburners but adds no force.
    enum class Mode { Acceleration = 0, Impulse = 1 };

    Mode mode = Mode::Acceleration;
    // Extra forward acceleration, m/s^2.
    float value = 10.0f;
    // No boost at or above this speed, m/s.
    float maxVelocity = 50.0f;
    // The main camera's field of view, normal and at full boost (degrees).
    float startLook = 60.0f;
    float EndLook = 70.0f;
    // The nitro button is held; cleared when a level's nitro starts.
    static inline bool NitroClicked = false;
    Ref<SceneObject> Car1AfterBurner1;
    Ref<SceneObject> Car1AfterBurner2;
    Ref<PhysicsBody> m_rigidbody;
    // The boost acted during the current hold.
    bool isNitro = false;

    // Degrees per second of game time.
    static constexpr float kWidenRate = 40.0f;
    static constexpr float kNarrowRate = 60.0f;

    void NitroButtonClickedDown1();
    void NitroButtonClickedUp1();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onPhysicsStep() override;

    static void describe(Describe<VehicleNitro>& d);

  private:
    void setAfterburners(bool burning);
    void boost(float dt);
    void narrowView(float dt);
};

template <>
struct Choices<VehicleNitro::Mode> {
    static constexpr std::array<std::string_view, 2> names{"Acceleration", "Impulse"};
};
template <>
struct FieldCodec<VehicleNitro::Mode> : ChoiceCodec<VehicleNitro::Mode> {};

}  // namespace busway
