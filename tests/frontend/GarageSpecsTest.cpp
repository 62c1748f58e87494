// The garage's specification bars against the buses' measured behaviour on the proving ground:
// a retuned bus that drives differently must not keep the bars of the old tuning.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "frontend/CarInfo.h"
#include "platform/core/Engine.h"
#include "tests/platform/vehicle/BusTrack.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// What each bar shows, from the figures: top speed in km/h; acceleration 500 / (0-50 km/h in s);
// braking ten times the mean deceleration from 50 km/h in m/s^2; handling 500 / the full-lock
// radius in m. Bigger is better on every bar.
struct Bars {
    float speed, acceleration, brakes, grip;
};

Bars barsFor(const test::BusFigures& f) {
    const float v = 50.0f * test::BusTrack::kKmh;
    return {f.topSpeed / test::BusTrack::kKmh, 500.0f / f.to50,
            10.0f * v * v / (2.0f * f.brakingFrom50), 500.0f / f.turningRadius};
}

TEST(GarageSpecs, EachBusBarsShowItsMeasuredBehaviour) {
    std::array<Bars, 4> measured;
    for (int n = 1; n <= 4; ++n) {
        test::BusTrack track;
        measured[static_cast<std::size_t>(n - 1)] =
            barsFor(test::measure(track, track.prefabBus("bus_" + std::to_string(n))));
    }

    const fs::path data =
        fs::temp_directory_path() / ("busway-specs-" + std::to_string(::getpid()));
    SessionOptions options;
    options.assetsDir = BUSWAY_TEST_FIXTURES "/../../assets";
    options.dataDir = data.string();
    options.startScene = "MainMenu";
    {
        GameSession session(options);
        ASSERT_TRUE(session.start());
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("bus " + std::to_string(n));
            SceneObject* model =
                session.engine().findPath("GarageStand/Turntable/Bus" + std::to_string(n));
            ASSERT_NE(model, nullptr);
            const CarInfo& shown = *model->get<CarInfo>();
            const Bars& bars = measured[static_cast<std::size_t>(n - 1)];
            // The bars move in whole steps.
            EXPECT_NEAR(shown.speed, bars.speed, 1.0f);
            EXPECT_NEAR(shown.acceleration, bars.acceleration, 1.0f);
            EXPECT_NEAR(shown.brakes, bars.brakes, 1.0f);
            EXPECT_NEAR(shown.grip, bars.grip, 1.0f);
        }
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace busway
