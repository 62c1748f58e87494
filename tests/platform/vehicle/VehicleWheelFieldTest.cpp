/*
 * Feeds the wheel list of a VehicleController through the scene loader as JSON text and checks
 * what comes out. The fixture's `load` wraps the list in a one-bus scene, stores it through
 * `assets` and loads it by the name "Test", giving back a scene or filling in an error text. The
 * plain tests look at the loaded or copied wheels, and the parameterised suite reuses the same
 * path for wheels that must be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/vehicle/RegisterVehicleTypes.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/scenefile/LoaderTestSupport.h"

namespace busway {
namespace {

using ::testing::HasSubstr;

// `wheels` is pasted in as raw JSON, so it has to be a complete value with its own brackets, such
// as `[{}]`. The child "W" is there so that "@Bus/W" has something to resolve to.
std::string busScene(const std::string& wheels) {
    return R"({"objects": [{"name": "Bus", "children": [{"name": "W"}], "components": [
      {"type": "PhysicsBody", "mass": 9000},
      {"type": "VehicleController", "maxSteerAngle": 30, "wheels": )" +
           wheels + "}]}]}\n";
}

class VehicleWheelFieldTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once for each suite, and the fault suite inherits it, so a run of the
    // whole file registers the same types twice.
    static void SetUpTestSuite() {
        registerPhysicsTypes();
        registerVehicleTypes();
    }

    std::unique_ptr<Scene> load(const std::string& wheels, std::string& error) {
        assets.scene("Test", busScene(wheels));
        source = std::make_unique<SceneFileSource>(assets.dir(), std::vector<std::string>{"Test"});
        return test::loadScene(*source, "Test", error);
    }

    test::TempAssets assets;
    std::unique_ptr<SceneFileSource> source;
};

TEST_F(VehicleWheelFieldTest, AWheelReadsItsKeysAndKeepsTheDefaultsOfTheOthers) {
    std::string error;
    auto scene = load(R"([{"visual": "@Bus/W", "position": [1, 0.7, 2], "radius": 0.4,
                           "steered": true, "braked": false}, {}])",
                      error);
    ASSERT_TRUE(scene) << error;
    const auto& bus = *scene->root(0).get<VehicleController>();
    EXPECT_EQ(bus.maxSteerAngle, 30.0f);
    ASSERT_EQ(bus.wheels.size(), 2u);
    const VehicleWheel& w = bus.wheels[0];
    EXPECT_EQ(w.visual.get(), &scene->root(0).transform().child(0).object());
    EXPECT_EQ(w.position, glm::vec3(1.0f, 0.7f, 2.0f));
    EXPECT_EQ(w.radius, 0.4f);
    EXPECT_TRUE(w.steered);
    EXPECT_FALSE(w.braked);

    // The numbers are compared with a default-built wheel, so retuning a default does not break
    // the test, while the flags below are pinned to fixed values.
    const VehicleWheel defaults;
    const VehicleWheel& plain = bus.wheels[1];
    EXPECT_FALSE(plain.visual);
    EXPECT_EQ(plain.radius, defaults.radius);
    EXPECT_EQ(plain.suspensionLength, defaults.suspensionLength);
    EXPECT_EQ(plain.springStiffness, defaults.springStiffness);
    EXPECT_EQ(plain.damper, defaults.damper);
    EXPECT_TRUE(plain.braked);
    EXPECT_FALSE(plain.steered || plain.driven || plain.handbraked);
}

TEST_F(VehicleWheelFieldTest, ACopiedBusSpinsItsOwnWheels) {
    std::string error;
    auto scene = load(R"([{"visual": "@Bus/W"}])", error);
    ASSERT_TRUE(scene) << error;
    // The reference has to be redirected during the copy: a plain copy of it would still lead to
    // the first bus's "W", and the copied bus would turn the wrong wheel.
    std::unique_ptr<SceneObject> copy = Engine::copyTree(scene->root(0));
    EXPECT_EQ(copy->get<VehicleController>()->wheels[0].visual.get(),
              &copy->transform().child(0).object());
}

struct WheelFaultCase {
    const char* wheels;
    // A fragment of the message, not the whole of it, matched as a substring.
    const char* expected;
};

class VehicleWheelFaultTest : public VehicleWheelFieldTest,
                              public ::testing::WithParamInterface<WheelFaultCase> {};

TEST_P(VehicleWheelFaultTest, AFaultyWheelIsReportedWithWhatIsWrong) {
    std::string error;
    // A single bad wheel must fail the whole load, and the message must place the fault by its
    // index in the list.
    EXPECT_EQ(load(GetParam().wheels, error), nullptr);
    EXPECT_THAT(error, HasSubstr("wheels[0]"));
    EXPECT_THAT(error, HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VehicleWheelFaultTest,
    ::testing::Values(
        WheelFaultCase{R"([{"raduis": 0.5}])",
                       "unknown wheel key \"raduis\" (a wheel has visual, position, radius"},
        WheelFaultCase{R"([{"radius": "big"}])", "expected number"},
        WheelFaultCase{R"([{"visual": "@Bus/Nowhere"}])", "Nowhere"},
        WheelFaultCase{R"([3])", "expected wheel object"}));

}  // namespace
}  // namespace busway
