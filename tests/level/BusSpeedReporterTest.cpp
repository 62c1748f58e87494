/*
 * Checks that each physics step stores the bus's speed along its own forward direction, negative
 * when it rolls backwards. The fixture puts the reporter on a weightless bus; the tests set a
 * velocity, run steps and read the store.
 */
#include "level/BusSpeedReporter.h"

#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"
#include "tests/level/DrivingTestSupport.h"

namespace busway {
namespace {

class BusSpeedReporterTest : public ::testing::Test {
  protected:
    BusSpeedReporterTest() { bus.root.addComponent<BusSpeedReporter>(); }

    // No test drives at -100, so reading it back means that nothing was stored.
    float stored() { return t.store().getFloat(keys::BusSpeed, -100.0f); }

    test::TestEngine t;
    test::TestBus bus = test::makeBus(t, "Bus");
};

TEST_F(BusSpeedReporterTest, EveryStepStoresTheSignedForwardSpeed) {
    bus.root.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    struct Row {
        glm::vec3 velocity;
        float speed;
    };
    // With the bus facing +x only the x part counts: 12.5 with a sideways 4 stores 12.5, and a
    // purely sideways 6 stores 0.
    for (const Row row : {Row{{-2.0f, 0.0f, 0.0f}, -2.0f}, Row{{12.5f, 0.0f, 4.0f}, 12.5f},
                          Row{{0.0f, 0.0f, 6.0f}, 0.0f}}) {
        bus.body.setVelocity(row.velocity);
        test::physicsSteps(t, 1);
        EXPECT_NEAR(stored(), row.speed, 1e-4f);
    }
}

TEST_F(BusSpeedReporterTest, NothingIsStoredWithoutPhysicsStepsOrOnceDisabled) {
    bus.body.setVelocity({0.0f, 0.0f, 3.0f});
    Time::setScale(0.0f);
    t.frames(5);
    EXPECT_EQ(stored(), -100.0f) << "frozen: no step, no speed";

    Time::setScale(1.0f);
    test::physicsSteps(t, 1);
    EXPECT_NEAR(stored(), 3.0f, 1e-4f);
    bus.root.get<BusSpeedReporter>()->setEnabled(false);
    bus.body.setVelocity({0.0f, 0.0f, 1.0f});
    test::physicsSteps(t, 1);
    // The bus now moves at 1, but the store keeps the 3 from the last step before the script was
    // disabled.
    EXPECT_NEAR(stored(), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace busway
