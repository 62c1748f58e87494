/*
 * Checks how the manager picks one of four buses from a stored number, ties the shared input,
 * telemetry and camera to it and leaves the others inactive and braked. LevelBuses builds the
 * scene inactive, fills in the fields, activates the buses' parent and then the manager, and runs
 * a frame, so the choice is made before a test looks. Stored numbers count from 1 and the
 * manager's indexes from 0.
 */
#include "level/VehicleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleViewConfig.h"
#include "state/StoreKeys.h"
#include "tests/level/DrivingTestSupport.h"

namespace busway {
namespace {

// A level's four buses under "Cars", inactive as the scene leaves them, and the vehicle manager
// with the shared input and telemetry. Bus 2 carries its own input and telemetry; bus 4 has no
// view configuration.
struct LevelBuses {
    // With no storedBus the key stays unset, which is a different case from a stored 0: both drive
    // bus 1, but the 0 is reported.
    explicit LevelBuses(std::optional<int> storedBus, bool overrideOwn = true) {
        if (storedBus) t.store().setInt(keys::SelectedVehicle, *storedBus);
        SceneObject& view = t.create("DrivingCamera");
        camera = &view.addComponent<VehicleCameraController>();
        // Differs from the 14 in the view configurations, so a test can tell whose distance the
        // camera took.
        camera->smoothFollow.distance = 9.0f;

        SceneObject& managerObject = t.create("VehicleManager");
        // Held inactive until the end of the constructor, when its fields are set and the buses
        // exist.
        managerObject.setActive(false);
        input = &managerObject.addComponent<VehicleStandardInput>();
        // Both distances used here, 9 and 14, lie between these two values.
        input->cameraminval = 5.0f;
        input->cameramaxval = 20.0f;
        telemetry = &managerObject.addComponent<VehicleTelemetry>();
        manager = &managerObject.addComponent<VehicleManager>();
        manager->cameraController = camera;
        manager->overrideVehicleComponents = overrideOwn;

        SceneObject& cars = t.create("Cars");
        cars.setTag("Cars");
        cars.setActive(false);
        for (int number = 1; number <= 4; ++number) {
            test::TestBus bus = test::makeBus(t, "Bus" + std::to_string(number), &cars);
            // Each bus is switched off itself as well as through its parent, so activating Cars
            // below shows none of them. An active bus in a test is one the manager switched on.
            bus.root.setActive(false);
            bus.root.addComponent<VehicleDamage>();
            if (number != 4) {
                auto& config = bus.root.addComponent<VehicleViewConfig>();
                config.lookAtPoint = &t.create("CameraPivot", &bus.root);
                config.viewDistance = 14.0f;
                config.viewHeight = 4.5f;
            }
            buses.push_back(&bus.controller);
        }
        // Index 1 is bus 2. Its own components are added while Cars is still inactive, before the
        // manager has made its choice.
        ownInput = &buses[1]->object().addComponent<VehicleStandardInput>();
        ownTelemetry = &buses[1]->object().addComponent<VehicleTelemetry>();
        // The parent goes first, so that the manager starts with the buses already under an active
        // Cars.
        cars.setActive(true);
        managerObject.setActive(true);
        t.frame();
    }

    std::vector<bool> activeBuses() const {
        std::vector<bool> active;
        for (const VehicleController* bus : buses)
            active.push_back(bus->object().activeSelf());
        return active;
    }

    test::TestEngine t;
    VehicleCameraController* camera = nullptr;
    VehicleStandardInput* input = nullptr;
    VehicleTelemetry* telemetry = nullptr;
    VehicleManager* manager = nullptr;
    std::vector<VehicleController*> buses;
    VehicleStandardInput* ownInput = nullptr;
    VehicleTelemetry* ownTelemetry = nullptr;
};

// Counts lines where Log::contains() would only tell whether there is one, so a report made twice
// would show.
std::size_t linesMentioning(const std::string& word) {
    const std::vector<std::string> lines = Log::lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(word) != std::string::npos; });
}

TEST(VehicleManager, DrivesOnlyTheStoredBusAndBrakesTheOthers) {
    struct Row {
        std::optional<int> stored;
        int driven;  // index
        bool reported;
    };
    const std::vector<Row> rows = {
        {std::nullopt, 0, false},
        {1, 0, false},
        {3, 2, false},
        {4, 3, false},
        {0, 0, true},
        {5, 0, true},
        {-2, 0, true},
    };
    for (const Row& row : rows) {
        // A row with nothing stored is traced as 0, just like the row that stores 0.
        SCOPED_TRACE(testing::Message() << "SelectedVehicle " << row.stored.value_or(0));
        LevelBuses level(row.stored);
        // Stored 3 means index 2, so just expected[2] is true.
        std::vector<bool> expected(4, false);
        expected[row.driven] = true;
        EXPECT_EQ(level.activeBuses(), expected);
        EXPECT_EQ(level.manager->defaultVehicle, row.driven);
        EXPECT_EQ(level.manager->m_currentVehicleIdx, row.driven);
        VehicleController* driven = level.buses[row.driven];
        EXPECT_EQ(level.manager->m_currentVehicle.get(), driven);
        EXPECT_EQ(level.input->target.get(), driven);
        EXPECT_EQ(level.telemetry->target.get(), driven);

        // Full throttle goes into the shared input before the step. The driven bus must take it,
        // while the other three show no throttle and full brake, though they are inactive.
        level.input->SetRaceInput(1.0f);
        test::physicsSteps(level.t, 1);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "bus " << i + 1);
            VehicleController& bus = *level.buses[i];
            const bool isDriven = i == row.driven;
            EXPECT_FLOAT_EQ(bus.throttle(), isDriven ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(bus.brake(), isDriven ? 0.0f : 1.0f);
            EXPECT_EQ(bus.object().get<VehicleDamage>()->repairAllowed, isDriven);
        }

        // Each row builds a level of its own and expects at most one line, so lines of earlier
        // rows must not be in the log any more.
        EXPECT_EQ(linesMentioning("SelectedVehicle"), row.reported ? 1u : 0u);
        if (row.reported) {
            // The rows marked as reported all hold a number, so row.stored can be dereferenced
            // here.
            EXPECT_TRUE(Log::contains("VehicleManager: stored SelectedVehicle " +
                                      std::to_string(*row.stored) +
                                      " is not a bus number from 1 to 4; driving bus 1"));
        }
    }
}

TEST(VehicleManager, TheCameraFollowsTheChosenBusFromItsViewConfiguration) {
    LevelBuses level(3);
    // Bus 3 is at index 2, and the camera must follow the pivot its configuration names, not the
    // bus object.
    const SceneObject& pivot = level.buses[2]->transform().findChild("CameraPivot")->object();
    const VehicleCameraController& camera = *level.camera;
    EXPECT_EQ(camera.target.get(), &pivot);
    EXPECT_NEAR(camera.smoothFollow.distance, 14.0f, 0.02f);
    EXPECT_FLOAT_EQ(camera.smoothFollow.height, 4.5f);
    EXPECT_FLOAT_EQ(camera.orbit.distance, 14.0f);
    // Snapped behind the new target rather than eased in from where it stood.
    const glm::vec3 offset = camera.transform().position() - pivot.transform().position();
    // Height is left out because it is a setting of its own; the 14 m is the distance along the
    // ground.
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 14.0f, 0.05f);
}

TEST(VehicleManager, ABusWithoutAViewConfigurationIsFollowedWithTheCamerasOwnSettings) {
    LevelBuses level(4);
    // With no configuration to name a pivot, the bus object itself is the target.
    EXPECT_EQ(level.camera->target.get(), &level.buses[3]->object());
    EXPECT_NEAR(level.camera->smoothFollow.distance, 9.0f, 0.02f);
}

TEST(VehicleManager, TheSharedInputAndTelemetryReplaceTheBusesOwnUnlessTold) {
    struct Row {
        bool overrideOwn;
        bool sharedEnabled;
    };
    for (const Row row : {Row{true, true}, Row{false, false}}) {
        SCOPED_TRACE(row.overrideOwn ? "override" : "keep the bus's own");
        // Bus 2 is the one that has its own input and telemetry, so it is the one where the two
        // sets compete.
        LevelBuses level(2, row.overrideOwn);
        EXPECT_EQ(level.ownInput->enabled(), !row.sharedEnabled);
        EXPECT_EQ(level.ownTelemetry->enabled(), !row.sharedEnabled);
        EXPECT_EQ(level.input->enabled(), row.sharedEnabled);
        EXPECT_EQ(level.telemetry->enabled(), row.sharedEnabled);
        // When the bus keeps its own components, the shared input is disabled and also has no
        // target, so it holds on to no bus.
        EXPECT_EQ(level.input->target.get(), row.sharedEnabled ? level.buses[1] : nullptr);
    }
}

}  // namespace
}  // namespace busway
