#include "level/SpeedMeter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

void SpeedMeter::describe(Describe<SpeedMeter>& d) {
    d.field("maxSpeed", &SpeedMeter::maxSpeed);
    d.field("maxAngle", &SpeedMeter::maxAngle);
    d.field("busSpeedText", &SpeedMeter::busSpeedText);
    d.field("needle", &SpeedMeter::needle);
}

namespace {

// The stored speed outlives the run, so a damaged one (huge, or not a number) must not reach an
// out-of-range conversion.
std::string wholeUnitsText(float speed) {
    if (std::isnan(speed)) return "0";
    return std::to_string(static_cast<long long>(std::min(speed, 1e9f)));
}

}  // namespace

void SpeedMeter::onFrame() {
    const float metresPerSecond = Engine::current().store().getFloat(keys::BusSpeed, 0.0f);
    BusSpeed = std::fabs(3.0f * metresPerSecond);
    busSpeedText->setText(wholeUnitsText(BusSpeed));
    finalAngle = BusSpeed / maxSpeed * maxAngle * 0.5f;
    needle->transform().setLocalEulerAngles({0.0f, 0.0f, finalAngle});
}

}  // namespace busway
