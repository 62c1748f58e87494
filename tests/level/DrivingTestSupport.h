#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LensFlare.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

// A bus as the level scenes carry one, without wheels or ground: a weightless body that keeps
// the velocity it is given, its controller, and the back-light flares under "body".
struct TestBus {
    SceneObject& root;
    PhysicsBody& body;
    VehicleController& controller;
    LensFlare& backLight;
    LensFlare& backLightChild;
};

inline TestBus makeBus(TestEngine& t, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& bus = t.create(name, parent);
    PhysicsBody& body = bus.addComponent<PhysicsBody>();
    body.setMass(10000.0f);
    body.setUseGravity(false);
    bus.addComponent<BoxCollider>();
    VehicleController& controller = bus.addComponent<VehicleController>();
    controller.airDrag = 0.0f;
    SceneObject& hull = t.create("body", &bus);
    SceneObject& holder = t.create("BackLightFlare", &hull);
    LensFlare& backLight = holder.addComponent<LensFlare>();
    LensFlare& child = t.create("Right", &holder).addComponent<LensFlare>();
    backLight.setEnabled(false);
    child.setEnabled(false);
    return {bus, body, controller, backLight, child};
}

// Frames of one physics step each.
inline void physicsSteps(TestEngine& t, int count) {
    t.frames(count, Time::kFixedDelta);
}

}  // namespace busway::test
