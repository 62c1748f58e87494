/*
 * Works out a steering rate from the speed and limits each step to it.
 */
#include "level/SteeringRate.h"

#include <algorithm>
#include <cmath>

namespace busway {

float SteeringRate::at(float speed) const {
    const float x = easedBy > 0.0f ? std::clamp(std::abs(speed) / easedBy, 0.0f, 1.0f) : 1.0f;
    // With the defaults, 5 m/s gives x = 0.5, eased = 0.5 and a rate of 2.85.
    const float eased = x * x * (3.0f - 2.0f * x);
    return standing + (atSpeed - standing) * eased;
}

float SteeringRate::next(float current, float wanted, float speed, float seconds) const {
    // Towards straight (or across it) counts as returning.
    const bool returning = std::abs(wanted) < std::abs(current) || wanted * current < 0.0f;
    const float step = at(speed) * (returning ? returnFactor : 1.0f) * std::max(seconds, 0.0f);
    // The clamp lands exactly on `wanted` once it is within one step.
    return current + std::clamp(wanted - current, -step, step);
}

}  // namespace busway
