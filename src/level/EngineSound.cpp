#include "level/EngineSound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Time.h"

namespace busway {
namespace {

// The controller on the object or the nearest one above it.
VehicleController* busOf(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (auto* controller = t->object().get<VehicleController>()) return controller;
    return nullptr;
}

}  // namespace

void EngineSound::describe(Describe<EngineSound>& d) {
    d.field("idlePitch", &EngineSound::idlePitch);
    d.field("topPitch", &EngineSound::topPitch);
    d.field("topSpeed", &EngineSound::topSpeed);
    d.field("idleVolume", &EngineSound::idleVolume);
    d.field("throttleVolume", &EngineSound::throttleVolume);
}

void EngineSound::onStart() {
    bus_ = busOf(object());
    source_ = object().get<AudioSource>();
    // An authoring fault: said once, then the script stays out of the way.
    if (!bus_ || !source_) setEnabled(false);
    if (!bus_)
        throw std::runtime_error("\"" + pathOf(object()) +
                                 "\" has no VehicleController on it or above it");
    if (!source_)
        throw std::runtime_error("\"" + pathOf(object()) +
                                 "\" has no AudioSource to play the engine on");
    follow();
}

void EngineSound::onFrame() {
    follow();
}

void EngineSound::follow() {
    const float top = topSpeed > 0.0f ? topSpeed : bus_->topSpeed;
    const float revs = top > 0.0f ? std::clamp(std::fabs(bus_->speed()) / top, 0.0f, 1.0f) : 0.0f;
    source_->setPitch(idlePitch + (topPitch - idlePitch) * revs);
    // A frozen game (the objective, pause and end dialogs) has no engine running under it.
    const bool frozen = Time::scale() == 0.0f;
    source_->setVolume(frozen ? 0.0f : idleVolume + throttleVolume * std::fabs(bus_->throttle()));
}

}  // namespace busway
