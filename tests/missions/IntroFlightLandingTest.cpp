#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "missions/IntroFlightLanding.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// A flight authored under a turned parent, from a rest pose of its own, that must end on a
// driving camera standing somewhere else altogether.
TEST(IntroFlightLanding, TheFlightsLastPoseLandsOnTheDrivingCamera) {
    test::TestEngine t;
    SceneObject& intro = t.create("IntroCamera");
    intro.transform().setPosition({5.0f, 2.0f, -3.0f});
    intro.transform().setRotation(Transform::fromEuler({0.0f, 30.0f, 0.0f}));
    SceneObject& flight = t.create("Flight", &intro);
    flight.transform().setLocalPosition({1.0f, 10.0f, 0.0f});
    flight.transform().setLocalRotation(Transform::fromEuler({10.0f, 0.0f, 0.0f}));
    SceneObject& driving = t.create("DrivingCamera");
    driving.transform().setPosition({40.0f, 6.0f, 70.0f});
    driving.transform().setRotation(Transform::fromEuler({21.0f, -90.0f, 0.0f}));

    auto& animator = flight.addComponent<Animator>();
    AnimClip fly;
    fly.name = "fly";
    fly.duration = 1.0f;
    fly.position = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0.0f, -6.0f, 30.0f)}};
    fly.rotation = {{0.0f, glm::quat(1, 0, 0, 0)},
                    {1.0f, Transform::fromEuler({5.0f, 45.0f, 0.0f})}};
    animator.clips.clips.push_back(fly);
    flight.addComponent<IntroFlightLanding>().drivingCamera = &driving;

    t.run(1.5);
    EXPECT_LT(glm::distance(flight.transform().position(), driving.transform().position()), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(flight.transform().rotation(), driving.transform().rotation())),
              0.99999f);

    // It lands once: moving the driving camera later leaves the flight where it was put.
    const glm::vec3 parentAt = intro.transform().position();
    driving.transform().setPosition({0.0f, 0.0f, 0.0f});
    t.frames(3);
    EXPECT_EQ(intro.transform().position(), parentAt);
}

}  // namespace
}  // namespace busway
