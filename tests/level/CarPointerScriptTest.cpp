/*
 * Checks that the map pointer picks the bus in use and then follows its ground position and
 * heading while keeping its own height. Each case stores a bus number, or none, builds four buses
 * under "Cars", lets the script choose in the first frame, then moves the bus and looks again.
 */
#include "level/CarPointerScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "state/StoreKeys.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// A quaternion and its negative describe the same turn, hence the absolute value. The tolerance
// lets through a difference of about half a degree.
bool sameRotation(const glm::quat& a, const glm::quat& b) {
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// The stored number counts from 1 and the child index from 0, so a stored 2 means child 1.
struct Case {
    std::optional<int> storedBus;  // none: nothing stored
    int followedChild;
};

class CarPointerFollows : public testing::TestWithParam<Case> {};

TEST_P(CarPointerFollows, TheBusInUseAtItsOwnHeight) {
    const Case& c = GetParam();
    test::TestEngine t;
    if (c.storedBus) t.store().setInt(keys::SelectedVehicle, *c.storedBus);
    SceneObject& cars = t.create("Cars");
    for (int i = 0; i < 4; ++i) {
        SceneObject& bus = t.create("Bus" + std::to_string(i + 1), &cars);
        bus.transform().setPosition({10.0f * i, 0.5f, -3.0f * i});
        bus.transform().setEulerAngles({0.0f, 20.0f * i + 5.0f, 0.0f});
        bus.setActive(i == c.followedChild);
    }
    SceneObject& pointer = t.create("Pointer");
    pointer.transform().setPosition({0.0f, 40.0f, 0.0f});
    pointer.transform().setEulerAngles({30.0f, 0.0f, 0.0f});
    auto& script = pointer.addComponent<CarPointerScript>();
    Transform& bus = cars.transform().child(c.followedChild);

    t.frame();
    ASSERT_EQ(script.SelectedCar.get(), &bus.object());
    // Moving the bus only after it was chosen shows that the pointer keeps following. The bus's
    // height of 3 must not replace the pointer's 40.
    bus.setPosition({-7.0f, 3.0f, 12.0f});
    bus.setEulerAngles({0.0f, 140.0f, 0.0f});
    t.frame();

    const glm::vec3 at = pointer.transform().position();
    EXPECT_FLOAT_EQ(at.x, -7.0f);
    EXPECT_FLOAT_EQ(at.y, 40.0f);
    EXPECT_FLOAT_EQ(at.z, 12.0f);
    // 30 is the tilt the pointer was given, 140 the bus's new heading, and 90 comes from neither
    // of them.
    EXPECT_TRUE(
        sameRotation(pointer.transform().rotation(), Transform::fromEuler({30.0f, 140.0f, 90.0f})));
}

// A bus number outside 1..4 is driven as bus 1, so the pointer follows that one.
INSTANTIATE_TEST_SUITE_P(Buses, CarPointerFollows,
                         testing::Values(Case{std::nullopt, 0}, Case{2, 1}, Case{4, 3}, Case{0, 0},
                                         Case{5, 0}));

}  // namespace
}  // namespace busway
