/*
 * Checks that the traffic cars' colliders, disabled at first, are switched on after one second of
 * game time, and that frozen time does not count towards it.
 */
#include "level/EnableTrafficColliders.h"

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

TEST(EnableTrafficCollidersTest, EnablesThemOneGameSecondIntoTheLevel) {
    test::TestEngine t;
    auto& script = t.create("TrafficSwitch").addComponent<EnableTrafficColliders>();
    std::vector<BoxCollider*> colliders;
    for (const char* name : {"TrafficCar1", "TrafficCar2"}) {
        auto& collider = t.create(name).addComponent<BoxCollider>();
        collider.setEnabled(false);
        script.trafficCars.emplace_back(&collider);
        colliders.push_back(&collider);
    }
    // One enabled collider is already too early, so the waiting checks look for either of them.
    const auto anyEnabled = [&] { return colliders[0]->enabled() || colliders[1]->enabled(); };

    // The level starts frozen behind its objective dialog.
    Time::setScale(0.0f);
    // Five seconds pass here at time scale 0, which adds no game time.
    t.run(5.0);
    EXPECT_FALSE(anyEnabled());

    // The dialog's OK: game time runs from here.
    Time::setScale(1.0f);
    // At sixty frames a second, 59 frames stay just short of the second and 61 are just past it,
    // which leaves room for rounding.
    t.frames(59);
    EXPECT_FALSE(anyEnabled());
    t.frames(2);
    EXPECT_TRUE(colliders[0]->enabled());
    EXPECT_TRUE(colliders[1]->enabled());
}

}  // namespace
}  // namespace busway
