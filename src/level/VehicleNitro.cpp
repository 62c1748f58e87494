/*
 * Splits the boost between button events and the physics step. The button methods set a flag and
 * switch the afterburners; onPhysicsStep reads the flag to push the bus and move the field of
 * view. isNitro joins the two: boost sets it, release clears it in Acceleration mode, and the view
 * narrows only while it is clear.
 */
#include "level/VehicleNitro.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace busway {

void VehicleNitro::describe(Describe<VehicleNitro>& d) {
    d.field("mode", &VehicleNitro::mode);
    d.field("value", &VehicleNitro::value);
    d.field("maxVelocity", &VehicleNitro::maxVelocity);
    d.field("startLook", &VehicleNitro::startLook);
    d.field("EndLook", &VehicleNitro::EndLook);
    d.method("NitroButtonClickedDown1", &VehicleNitro::NitroButtonClickedDown1);
    d.method("NitroButtonClickedUp1", &VehicleNitro::NitroButtonClickedUp1);
}

void VehicleNitro::NitroButtonClickedDown1() {
    NitroClicked = true;
    setAfterburners(true);
}

void VehicleNitro::NitroButtonClickedUp1() {
    NitroClicked = false;
    setAfterburners(false);
}

void VehicleNitro::onCreate() {
    // Only the bus in use is active, so these are its own afterburners.
    Car1AfterBurner1 = Engine::current().find("Afterburner1");
    Car1AfterBurner2 = Engine::current().find("Afterburner2");
}

void VehicleNitro::onEnable() {
    m_rigidbody = object().get<PhysicsBody>();
}

void VehicleNitro::onStart() {
    NitroClicked = false;
    setAfterburners(false);
}

void VehicleNitro::onPhysicsStep() {
    const float dt = Time::delta();
    if (mode == Mode::Acceleration) {
        // The cap only stops further pushing, it does not slow the bus: at exactly maxVelocity no
        // force is added.
        if (NitroClicked && glm::length(m_rigidbody->velocity()) < maxVelocity) boost(dt);
        if (!NitroClicked) isNitro = false;
    }
    // Held at the cap, isNitro keeps its value: a boost under way keeps the view wide.
    if (!isNitro) narrowView(dt);
}

void VehicleNitro::setAfterburners(bool burning) {
    Car1AfterBurner1->setActive(burning);
    Car1AfterBurner2->setActive(burning);
}

void VehicleNitro::boost(float dt) {
    isNitro = true;
    // The force is relative to the body, so it follows the bus's own z axis as the bus turns.
    m_rigidbody->addRelativeForce({0.0f, 0.0f, value}, ForceMode::Acceleration);
    Camera* camera = Camera::main();
    // From 60 to 70 degrees at kWidenRate takes a quarter of a second; min stops the last step at
    // EndLook.
    if (camera && camera->fieldOfView < EndLook)
        camera->fieldOfView = std::min(camera->fieldOfView + kWidenRate * dt, EndLook);
}

void VehicleNitro::narrowView(float dt) {
    Camera* camera = Camera::main();
    if (!camera) return;
    if (camera->fieldOfView > startLook) camera->fieldOfView -= kNarrowRate * dt;
    // Catches the overshoot: 60.5 less a 1.2 degree step gives 59.3, which is raised to a
    // startLook of 60.
    camera->fieldOfView = std::max(camera->fieldOfView, startLook);
}

}  // namespace busway
