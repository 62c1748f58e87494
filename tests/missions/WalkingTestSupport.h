/*
 * Provides the fixtures for tests in which the driver leaves a bus, walks and boards again. The
 * first loads the level in its constructor; the second creates its scene objects as members, wires
 * the exit and enter scripts to them in its constructor body and then starts driving. Buses,
 * pivots and drop-off points are parallel arrays, so one index means the same bus in each.
 */
#pragma once

#include <array>
#include <string>

#include "missions/ExitCarScript.h"
#include "missions/JoystickValueStore.h"
#include "missions/JoystickWalker.h"
#include "missions/PlayerSitInCar.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Joystick.h"
#include "state/StoreKeys.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway::test {

// A level scene loaded and waiting behind its intro, so that what a test adds joins it.
class LoadedLevelTest : public LevelTest {
  protected:
    // Loading happens in a constructor, not in SetUp, because base constructors run before the
    // member initialisers of derived fixtures, and those already create objects in the scene.
    LoadedLevelTest() { load(); }
};

// A level with four buses (each with a camera pivot and a drop-off point beside it), the walking
// driver with its reach and the joystick, the exit and enter buttons and the speedometer, and
// the scene's ExitCarScript. The level runs: the objective is confirmed and skipped.
class WalkingTest : public LoadedLevelTest {
  protected:
    static constexpr std::array<float, 4> kBusX{-30.0f, -10.0f, 10.0f, 30.0f};

    WalkingTest() {
        for (std::size_t i = 0; i < buses.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            SceneObject& bus = t.create("Bus" + n, &cars);
            bus.transform().setPosition({kBusX[i], 0.3f, 5.0f});
            buses[i] = &bus.addComponent<PhysicsBody>();
            pivots[i] = &t.create("Pivot" + n, &bus);
            dropOffs[i] = &t.create("DropOff" + n, &bus);
            // Local to the bus: the first bus at (-30, 0.3, 5) gets its drop-off at (-25.5, 0.3,
            // 8).
            dropOffs[i]->transform().setLocalPosition({4.5f, 0.0f, 3.0f});
            // Just the first bus starts active, and the cabin collider below is attached to that
            // one.
            bus.setActive(i == 0);
        }
        cabin = &taggedCollider(t, "Cabin", "sitcar", &buses[0]->object());
        joystick.setActive(false);
        stick = &joystick.addComponent<Joystick>();
        joystick.addComponent<JoystickValueStore>();
        walker.setActive(false);
        reach = &t.create("Reach", &walker).addComponent<PlayerSitInCar>();
        enterButton.setActive(false);
        exitButton.setActive(false);

        reach->player = &walker;
        reach->enterCarButton = &enterButton;
        reach->joystick = &joystick;
        reach->exitButton = &exitButton;
        reach->carCom1 = pivots[0];
        reach->carCom2 = pivots[1];
        reach->carCom3 = pivots[2];
        reach->carCom4 = pivots[3];

        exit.player = &walker;
        exit.joystick = &joystick;
        exit.MyJoystick = &joystick;
        exit.playerCom = &walkerPivot;
        exit.exitCarButton = &exitButton;
        exit.speedmeter = &speedometer;
        exit.playerPos1 = dropOffs[0];
        exit.playerPos2 = dropOffs[1];
        exit.playerPos3 = dropOffs[2];
        exit.playerPos4 = dropOffs[3];
        exit.carKinematic1 = buses[0];
        exit.carKinematic2 = buses[1];
        exit.carKinematic3 = buses[2];
        exit.carKinematic4 = buses[3];
        // Comes after all the wiring, so the scripts do not run in a driving level with references
        // still unset.
        startDriving();
        t.frame();
    }

    // Changes the stored choice alone; which bus object is active stays as it was.
    void useBus(int number) { t.store().setInt(keys::SelectedVehicle, number); }
    // True when all four buses agree with the argument. A mixed set gives false for either value.
    bool busesKinematic(bool kinematic) const {
        for (const PhysicsBody* bus : buses)
            if (bus->isKinematic() != kinematic) return false;
        return true;
    }
    void trigger(SceneObject& receiver, unsigned hook, Collider& other) {
        t.engine().callTriggerHook(receiver, hook, other);
    }

    SceneObject& cars = t.create("Cars");
    std::array<PhysicsBody*, 4> buses{};
    std::array<SceneObject*, 4> pivots{};
    std::array<SceneObject*, 4> dropOffs{};
    BoxCollider* cabin = nullptr;
    SceneObject& joystick = t.create("Joystick");
    Joystick* stick = nullptr;
    SceneObject& walker = t.create("Walker");
    // Has to stay below the walker, its parent: members are initialised in the order they are
    // declared.
    SceneObject& walkerPivot = t.create("WalkerPivot", &walker);
    PlayerSitInCar* reach = nullptr;
    SceneObject& enterButton = t.create("EnterButton");
    SceneObject& exitButton = t.create("ExitButton");
    SceneObject& speedometer = t.create("Speedometer");
    // Sits on an object of its own, so hiding the walker does not switch the exit script off.
    ExitCarScript& exit = t.create("OnFoot").addComponent<ExitCarScript>();
};

}  // namespace busway::test
