/*
 * Holds the four bus prefabs to broad limits on weight, stance, acceleration, braking, turning and
 * stability by driving them on a BusTrack. The parameterised groups take the prefab number, 1 to
 * 4, and each case builds its own track, so no pose or speed carries over to the next. A test
 * places a bus, sets inputs that stay set until changed, and lets the track step the physics. The
 * tipping limits use the lowest upness seen after any single step, so a lean that rights itself
 * still counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/vehicle/BusTrack.h"

namespace busway {
namespace {

using test::BusTrack;
using test::upness;

// The four garage buses, from the nimble midi bus to the heavy coach.
class BusTuningTest : public ::testing::TestWithParam<int> {
  protected:
    std::string prefab() const { return "bus_" + std::to_string(GetParam()); }
    BusTrack track;
};

TEST(BusGarageTest, TheBusesGetHeavierFromTheMidiBusToTheCoach) {
    BusTrack track;
    std::vector<float> masses;
    for (int n = 1; n <= 4; ++n)
        masses.push_back(track.prefabBus("bus_" + std::to_string(n), glm::vec3(20.0f * n, 0, 0))
                             .object()
                             .get<PhysicsBody>()
                             ->mass());
    EXPECT_EQ(masses.front(), 7000.0f);
    EXPECT_EQ(masses.back(), 14000.0f);
    EXPECT_TRUE(std::is_sorted(masses.begin(), masses.end()));
    // is_sorted accepts equal neighbours, so this makes the order strict: 7000, 9000, 9000, 14000
    // would pass the line above and fail here.
    EXPECT_EQ(std::adjacent_find(masses.begin(), masses.end()), masses.end());
}

TEST_P(BusTuningTest, EachWheelTurnsItsOwnVisual) {
    VehicleController& bus = track.prefabBus(prefab());
    ASSERT_GE(bus.wheels.size(), 4u);
    for (const VehicleWheel& wheel : bus.wheels) {
        ASSERT_TRUE(wheel.visual);
        // The visual sits two levels below the bus, so its grandparent is compared. A reference
        // still pointing into the prefab would lead to the prefab's root instead.
        EXPECT_EQ(wheel.visual->transform().parent()->parent(), &bus.transform())
            << "bound to this instance's own wheels";
    }
}

TEST_P(BusTuningTest, ItStandsLevelOnItsSprings) {
    VehicleController& bus = track.prefabBus(prefab(), glm::vec3(0.0f, 0.3f, 0.0f));
    track.run(4.0f);
    // 0.9995 is the cosine of about 1.8 degrees, the greatest lean allowed.
    EXPECT_GT(upness(bus), 0.9995f);
    EXPECT_NEAR(bus.speed(), 0.0f, 0.005f);
    for (std::size_t i = 0; i < bus.wheels.size(); ++i) {
        const WheelContact& w = bus.wheelContacts()[i];
        EXPECT_TRUE(w.grounded);
        // Room to spring both ways, so kerbs and bumps are taken on the springs.
        EXPECT_GT(w.suspensionLength, 0.3f * bus.wheels[i].suspensionLength);
        EXPECT_LT(w.suspensionLength, 0.9f * bus.wheels[i].suspensionLength);
    }
}

TEST_P(BusTuningTest, ItDrivesLikeABus) {
    VehicleController& bus = track.prefabBus(prefab());
    const test::BusFigures f = test::measure(track, bus);
    EXPECT_GT(f.topSpeed, 60.0f * BusTrack::kKmh);
    EXPECT_LT(f.topSpeed, 120.0f * BusTrack::kKmh);
    // A bus that never reaches 50 km/h leaves to50 at -1, which would pass the upper limit but
    // fails this one.
    EXPECT_GT(f.to50, 4.0f) << "heavy";
    EXPECT_LT(f.to50, 15.0f) << "but it pulls away";
    EXPECT_GT(f.brakingFrom50, 10.0f);
    EXPECT_LT(f.brakingFrom50, 25.0f);
    EXPECT_GT(f.turningRadius, 5.0f);
    EXPECT_LT(f.turningRadius, 12.0f) << "round a town corner";
}

TEST_P(BusTuningTest, FullLockAtCitySpeedKeepsItOnItsWheels) {
    VehicleController& bus = track.prefabBus(prefab(), glm::vec3(0.0f, 0.3f, 0.0f));
    bus.setThrottle(1.0f);
    track.runUntil([&] { return bus.speed() >= 50.0f * BusTrack::kKmh; }, 30.0f);
    bus.setThrottle(0.3f);
    bus.setSteer(1.0f);
    float lowest = 1.0f;
    for (int i = 0; i < 300; ++i) {
        track.steps(1);
        lowest = std::min(lowest, upness(bus));
    }
    EXPECT_GT(lowest, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Garage, BusTuningTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "bus_" + std::to_string(info.param); });

struct KerbCase {
    int bus;
    float heading;  // degrees from square on to the kerb
    float steer;    // for the second in which it climbs the kerb
};

// GoogleTest needs unique names made of letters, digits and underscores. Only the sign of the
// steer goes into the name, so one bus can have at most one case per side, as in
// bus_2SteeringLeft.
std::string kerbCaseName(const ::testing::TestParamInfo<KerbCase>& info) {
    const char* steer = info.param.steer < 0.0f   ? "SteeringLeft"
                        : info.param.steer > 0.0f ? "SteeringRight"
                                                  : "Straight";
    return "bus_" + std::to_string(info.param.bus) + steer;
}

class BusKerbTest : public ::testing::TestWithParam<KerbCase> {};

// A kerb 15 cm high, struck at 30 km/h: at 30 degrees off square, or turning onto it at full lock
// either way, until the whole bus stands on it.
TEST_P(BusKerbTest, AKerbStrikeAtCitySpeedDoesNotTipItOver) {
    const KerbCase c = GetParam();
    BusTrack track;
    // The kerb spans z from 25 to 55 with its top at y = 0.15. Starting at z = -40 and heading 30
    // degrees, the bus drifts about 37 m sideways before the edge, which the 200 m width allows
    // for.
    track.addBox("Kerb", glm::vec3(0.0f, 0.075f, 40.0f), glm::vec3(200.0f, 0.15f, 30.0f));
    VehicleController& bus =
        track.prefabBus("bus_" + std::to_string(c.bus), glm::vec3(-20.0f, 0.3f, -40.0f), 30.0f);
    track.run(1.0f);
    const float cruise = 30.0f * BusTrack::kKmh;
    float lowest = 1.0f;
    // Contacts on the ground lie at y = 0 and those on the kerb at 0.15, so 0.1 tells them apart.
    auto allOnTheKerb = [&] {
        for (const WheelContact& w : bus.wheelContacts())
            if (!w.grounded || w.point.y < 0.1f) return false;
        return true;
    };
    int climbing = 0;
    for (int i = 0; i < 1000 && !allOnTheKerb(); ++i) {
        bus.setThrottle(bus.speed() < cruise ? 1.0f : 0.0f);
        if (bus.transform().position().z > 20.0f) ++climbing;
        // Steering starts once the bus's origin is past z = 20, 5 m short of the edge, and lasts
        // 50 steps, which is one second.
        bus.setSteer(climbing > 0 && climbing <= 50 ? c.steer : 0.0f);
        track.steps(1);
        lowest = std::min(lowest, upness(bus));
    }
    // Tells a completed climb from a loop that ran out after its 1000 steps, or 20 s.
    EXPECT_TRUE(allOnTheKerb());
    track.run(2.0f);
    EXPECT_GT(lowest, 0.97f);
    EXPECT_GT(upness(bus), 0.999f) << "standing on the kerb";
}

INSTANTIATE_TEST_SUITE_P(Garage, BusKerbTest, ::testing::ValuesIn([] {
                             std::vector<KerbCase> cases;
                             for (int bus = 1; bus <= 4; ++bus) {
                                 cases.push_back({bus, 30.0f, 0.0f});
                                 cases.push_back({bus, -25.0f, 1.0f});
                                 cases.push_back({bus, 25.0f, -1.0f});
                             }
                             return cases;
                         }()),
                         kerbCaseName);

}  // namespace
}  // namespace busway
