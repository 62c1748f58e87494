#pragma once

#include "platform/core/Script.h"

namespace busway {

// A marker (on the map view) that hovers over the bus in use and turns with its heading.
class CarPointerScript : public Script {
    BUSWAY_COMPONENT(CarPointerScript)

    Ref<SceneObject> CarsParent;
    Ref<SceneObject> SelectedCar;

    void onStart() override;
    void onFrame() override;
};

}  // namespace busway
