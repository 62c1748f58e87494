#pragma once

namespace busway {

// How fast a steer button's full lock (or its letting go) reaches the bus, in shares of full
// lock per second: quick at walking pace, where the bus needs all its lock at once, easing to
// `atSpeed` by `easedBy` m/s, so a short tap at town speeds turns the wheels a little rather than
// throwing the bus across the road. Steering back towards straight goes `returnFactor` times
// faster, so letting go settles the bus at once.
struct SteeringRate {
    float standing = 5.0f;
    float atSpeed = 0.7f;
    float easedBy = 10.0f;  // m/s
    float returnFactor = 2.0f;

    // The rate at `speed` (m/s, either way), easing smoothly between the two ends.
    float at(float speed) const;
    // `current` moved towards `wanted` (both -1..1) over `seconds` at `speed`.
    float next(float current, float wanted, float speed, float seconds) const;
};

}  // namespace busway
