/*
 * Parks the bus in the hotel's last bay and circles the camera around it. The trigger sets a flag
 * and the frame step fills the gauge. Unlike the arrival bay, a full gauge does not end the work:
 * the parked branch runs on each frame while the flag stays set, which is what keeps the camera
 * turning.
 */
#include "missions/Hotelfinallparking.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "level/GameplayScript.h"
#include "missions/BusInUse.h"
#include "missions/DrivingCamera.h"
#include "missions/FirstColliderTag.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "state/Tags.h"

namespace busway {

void Hotelfinallparking::describe(Describe<Hotelfinallparking>& d) {
    d.field("parkingimage", &Hotelfinallparking::parkingimage);
    d.field("Isfinalparking", &Hotelfinallparking::Isfinalparking);
    d.field("car1", &Hotelfinallparking::car1);
    d.field("car2", &Hotelfinallparking::car2);
    d.field("car3", &Hotelfinallparking::car3);
    d.field("car4", &Hotelfinallparking::car4);
    d.field("car1com", &Hotelfinallparking::car1com);
    d.field("car2com", &Hotelfinallparking::car2com);
    d.field("car3com", &Hotelfinallparking::car3com);
    d.field("car4com", &Hotelfinallparking::car4com);
}

void Hotelfinallparking::onTriggerEnter(Collider& other) {
    if (!firstColliderTagged(other, tags::sitcar)) return;
    parkingimage->setEnabled(true);
    Isfinalparking = true;
}

// Clearing the flag also stops the circling, because the frame step tests it before the parked
// branch.
void Hotelfinallparking::onTriggerExit(Collider&) {
    Isfinalparking = false;
    parkingimage->setFillAmount(0.0f);
    parkingimage->setEnabled(false);
}

void Hotelfinallparking::onFrame() {
    if (parkingimage->fillAmount() < 1.0f && Isfinalparking)
        parkingimage->setFillAmount(parkingimage->fillAmount() + Time::delta());
    // Not an else: the frame that fills the gauge goes straight on to park. The exact test needs
    // the image to hold its fill at 1, since the sum above can pass it. Everything below repeats
    // each frame, so apart from the turn each step has to be harmless when done again.
    if (parkingimage->fillAmount() != 1.0f || !Isfinalparking) return;
    if (const Ref<SceneObject> bus = forBusInUse<SceneObject>({&car1, &car2, &car3, &car4}))
        Ref<PhysicsBody>(bus->get<PhysicsBody>())->setKinematic(true);
    if (const Ref<SceneObject> pivot =
            forBusInUse<SceneObject>({&car1com, &car2com, &car3com, &car4com})) {
        // Per frame, as the camera that follows it circles the parked bus.
        Transform& t = pivot->transform();
        const glm::vec3 euler = t.eulerAngles();
        // Changes only the heading, so the pivot keeps its pitch and roll.
        t.setEulerAngles({euler.x, euler.y + kCircleDegreesPerFrame, euler.z});
    }
    Ref<GameplayScript>(Engine::current().findOfType<GameplayScript>())->HideGameButtons();
    cameraController().smoothFollow.followVelocity = false;
    parkingimage->setEnabled(false);
    // Looked up again on each parked frame, after the path has already been hidden, so findChild
    // has to find inactive children too; otherwise the second frame would throw.
    Transform* path = transform().findChild("parking path");
    if (!path)
        throw std::logic_error("final bay \"" + pathOf(object()) +
                               "\" has no child \"parking path\"");
    path->object().setActive(false);
}

}  // namespace busway
