/*
 * Checks a speedometer that reads keys::BusSpeed from the store each frame, writes three times its
 * magnitude as a whole number and turns a needle round Z. The Speedometer struct wires up the
 * scene; a test stores a speed, runs a frame and reads the results.
 */
#include "level/SpeedMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "state/StoreKeys.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

struct Speedometer {
    test::TestEngine t;
    SpeedMeter& meter = t.create("Speedometer").addComponent<SpeedMeter>();
    Text& text = t.create("SpeedText").addComponent<Text>();
    SceneObject& needle = t.create("Needle");

    Speedometer() {
        meter.busSpeedText = &text;
        meter.needle = &needle;
    }
};

// Same orientation, whichever sign the quaternion came out with.
bool sameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe the same rotation, so the dot product may come out
    // near 1 or near -1.
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

struct Reading {
    std::optional<float> stored;  // m/s; none: never stored
    float maxSpeed;
    float maxAngle;
    const char* text;
    float needleDegrees;
};

class SpeedMeterReading : public testing::TestWithParam<Reading> {};

TEST_P(SpeedMeterReading, ShowsThreeTimesTheUnsignedSpeedAndTurnsTheNeedle) {
    const Reading& r = GetParam();
    Speedometer s;
    s.meter.maxSpeed = r.maxSpeed;
    s.meter.maxAngle = r.maxAngle;
    if (r.stored) s.t.store().setFloat(keys::BusSpeed, *r.stored);
    s.t.frame();
    EXPECT_EQ(s.text.text(), r.text);
    EXPECT_NEAR(s.meter.finalAngle, r.needleDegrees, 1e-4f);
    EXPECT_TRUE(sameRotation(s.needle.transform().localRotation(),
                             glm::angleAxis(glm::radians(r.needleDegrees), glm::vec3(0, 0, 1))));
}

// The needle's angle fits 1.5 * speed / maxSpeed * maxAngle: 40.9 gives 0.6135 * -160 = -98.16.
// The text drops the fraction, so 122.7 reads 122, while the needle keeps it. At 100 the needle
// reaches -240, so maxAngle is not a limit.
INSTANTIATE_TEST_SUITE_P(Readings, SpeedMeterReading,
                         testing::Values(Reading{std::nullopt, 100.0f, -160.0f, "0", 0.0f},
                                         Reading{-2.0f, 100.0f, -160.0f, "6", -4.8f},
                                         Reading{40.9f, 100.0f, -160.0f, "122", -98.16f},
                                         Reading{0.3f, 100.0f, -160.0f, "0", -0.72f},
                                         Reading{100.0f, 100.0f, -160.0f, "300", -240.0f},
                                         Reading{10.0f, 200.0f, 90.0f, "30", 6.75f}));

TEST(SpeedMeterTest, ReadsTheStoreEveryFrameWhileTheLevelIsFrozen) {
    Speedometer s;
    Time::setScale(0.0f);
    s.t.store().setFloat(keys::BusSpeed, 12.5f);
    s.t.frame();
    // 12.5 * 3 = 37.5, cut down to 37.
    EXPECT_EQ(s.text.text(), "37");
    s.t.store().setFloat(keys::BusSpeed, 0.0f);
    s.t.frame();
    EXPECT_EQ(s.text.text(), "0");
}

TEST(SpeedMeterTest, ADamagedStoredSpeedStillShowsAWholeNumber) {
    Speedometer s;
    s.t.store().setFloat(keys::BusSpeed, std::numeric_limits<float>::quiet_NaN());
    s.t.frame();
    EXPECT_EQ(s.text.text(), "0");
    // Three times this magnitude is far beyond an int, and converting such a float would be
    // undefined, so the number shown stops at 1000000000.
    s.t.store().setFloat(keys::BusSpeed, -1e30f);
    s.t.frame();
    EXPECT_EQ(s.text.text(), "1000000000");
}

}  // namespace
}  // namespace busway
