#pragma once

#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace busway {

// On a traffic car that follows its path. The player's vehicle ("sitcar") coming close makes the
// car wait with its wheels still and shows the stop-car button; it moving away sends the car on.
// The button stops the car that waited last for good, shows its pull-over path and takes the
// driver out of the bus.
class TrafficStop final : public Script {
    BUSWAY_COMPONENT(TrafficStop)

    static void describe(Describe<TrafficStop>& d);

    Ref<SceneObject> stopcarButton;
    Ref<Image> stopcarbuttonimage;
    Ref<SceneObject> parkingpath;
    // The traffic car that last waited for the player's vehicle, shared by every car.
    static inline Ref<SceneObject> TrafficCar;
    // The car whose wheel spin this script switches; set once the player's vehicle came close.
    Ref<SceneObject> car;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void StopCarClicked();
    void WheelRotationFalse();
    void WheelRotationTrue();

    // The zone tagged "challan" on this car's pull-over path, where the driver writes the ticket;
    // none when the path has none.
    SceneObject* ticketZone() const;
};

}  // namespace busway
