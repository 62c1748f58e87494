#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>

#include "missions/FinalPositionScript.h"
#include "missions/ParkingPositionScript.h"
#include "missions/PassengerEndPosition.h"
#include "missions/PassengerEndPositionFinalPosition.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WaypointMover.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway::test {

// The end trigger that counts passengers for each kind of bay.
template <class Bay>
struct EndTriggerOf;
template <>
struct EndTriggerOf<ParkingPositionScript> {
    using type = PassengerEndPosition;
};
template <>
struct EndTriggerOf<FinalPositionScript> {
    using type = PassengerEndPositionFinalPosition;
};

// The level around the bays: "Cars" with four buses at different heights (only bus 1 active,
// its collider tagged "Player"), the driving and fixed cameras.
struct BusStopLevel {
    static constexpr std::array<float, 4> kBusHeights{0.5f, 0.8f, 1.1f, 1.4f};

    TestEngine& t;
    SceneObject& cars = t.create("Cars");
    std::array<SceneObject*, 4> buses{};
    BoxCollider* busCollider = nullptr;
    SceneObject& mainCamera = t.create("DrivingCamera");
    SceneObject& parkingCamera = t.create("ParkingCamera");

    explicit BusStopLevel(TestEngine& engine) : t(engine) {
        for (std::size_t i = 0; i < buses.size(); ++i) {
            SceneObject& bus = t.create("Bus" + std::to_string(i + 1), &cars);
            bus.transform().setPosition({-30.0f + 5.0f * i, kBusHeights[i], 7.0f * i});
            bus.addComponent<PhysicsBody>();
            bus.setActive(i == 0);
            buses[i] = &bus;
        }
        busCollider = &taggedCollider(t, "BusBody", "Player", buses[0]);
        parkingCamera.setActive(false);
    }
};

// One bay with its gauge, marker, "arrow", passenger and end trigger.
template <class Bay>
struct BusStopBay {
    SceneObject& root;
    Bay& script;
    Image& gauge;
    SceneObject& marker;
    SceneObject& arrow;
    SceneObject& characters;
    SceneObject& passenger;
    BoxCollider& passengerCollider;
    SceneObject& endTrigger;
    // An intermediate bay's door button and next objective; none for a final bay.
    SceneObject* door = nullptr;
    SceneObject* next = nullptr;
    // Reads none once a finished intermediate bay has removed itself.
    Ref<Bay> live{&script};

    static BusStopBay make(BusStopLevel& level, const std::string& name, bool active = true) {
        TestEngine& t = level.t;
        SceneObject& root = t.create(name);
        root.transform().setPosition({12.0f, 3.0f, 40.0f});
        root.transform().setRotation(glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
        root.setActive(active);
        SceneObject& marker = t.create("Waiting", &root);
        SceneObject& arrow = t.create("arrow", &root);
        SceneObject& characters = t.create("Characters", &root);
        BoxCollider& walker = taggedCollider(t, "Passenger", "passengers", &characters);
        SceneObject& passenger = walker.object();
        passenger.addComponent<WaypointMover>().setEnabled(false);
        passenger.addComponent<Animator>();
        SceneObject& gaugeObject = t.create(name + "Gauge");
        gaugeObject.setActive(false);
        Image& gauge = gaugeObject.addComponent<Image>();
        gauge.setFillAmount(0.0f);
        SceneObject& end = t.create(name + "End");
        end.addComponent<typename EndTriggerOf<Bay>::type>();

        Bay& bay = root.addComponent<Bay>();
        bay.parkingImage = &gauge;
        bay.MainCamera = &level.mainCamera;
        bay.ParkingCamera = &level.parkingCamera;
        BusStopBay made{root, bay, gauge, marker, arrow, characters, passenger, walker, end};
        if constexpr (std::is_same_v<Bay, ParkingPositionScript>) {
            made.door = &t.create(name + "Door");
            made.next = &t.create(name + "Next");
            made.door->setActive(false);
            made.next->setActive(false);
            bay.OpenGateButton = made.door;
            bay.FinalPosition = made.next;
        } else {
            characters.setActive(false);
            bay.Characters = &characters;
        }
        return made;
    }

    void walkIntoEnd(TestEngine& t) { enterTrigger(t, endTrigger, passengerCollider); }
    // An intermediate bay is done once it has removed itself, a final one when it says so.
    bool finished() const { return !live || live->isPassengerIsInTheBus; }
    bool walking() const {
        return passenger.get<WaypointMover>()->enabled() &&
               passenger.get<Animator>()->getBool("walk");
    }
};

}  // namespace busway::test
