/*
 * Runs one frame at several time scales and compares each of a car's four wheels with its mounted
 * rotation plus the expected turn.
 */
#include "level/wheelrotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

struct Case {
    float timeScale;
    float expectedDegrees;  // per 1/60 s frame
};

class WheelSpin : public testing::TestWithParam<Case> {};

TEST_P(WheelSpin, TurnsEachWheelAboutItsOwnAxleByGameTime) {
    const Case& c = GetParam();
    test::TestEngine t;
    SceneObject& car = t.create("TrafficCar");
    auto& spinner = car.addComponent<wheelrotation>();
    // The order matters: odd indexes are the left wheels, which the loop below mounts turned by
    // 180 degrees.
    Ref<SceneObject>* slots[] = {&spinner.wheelFR, &spinner.wheelFL, &spinner.wheelRR,
                                 &spinner.wheelRL};
    std::vector<glm::quat> mounted;
    for (int i = 0; i < 4; ++i) {
        SceneObject& wheel = t.create("Wheel" + std::to_string(i), &car);
        // Mounted differently (the left ones turned round) so "own axle" is not the world's x.
        wheel.transform().setLocalEulerAngles({10.0f * i, i % 2 ? 180.0f : 0.0f, 5.0f});
        mounted.push_back(wheel.transform().localRotation());
        *slots[i] = &wheel;
    }
    Time::setScale(c.timeScale);
    t.frame();

    // Multiplied on the right of the mounted rotation, the spin acts about the wheel's own x axis;
    // on the left it would turn about the parent's.
    const glm::quat spin =
        glm::angleAxis(glm::radians(c.expectedDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        const glm::quat now = (*slots[i])->transform().localRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_GT(std::fabs(glm::dot(now, mounted[i] * spin)), 1.0f - 1e-6f) << "wheel " << i;
    }
}

// The speed is 1000 degrees per second of game time: a 1/60 s frame gives 16.67, half that at
// scale 0.5, none when paused.
INSTANTIATE_TEST_SUITE_P(Scales, WheelSpin,
                         testing::Values(Case{1.0f, 1000.0f / 60.0f}, Case{0.5f, 500.0f / 60.0f},
                                         Case{0.0f, 0.0f}));

}  // namespace
}  // namespace busway
