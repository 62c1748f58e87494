/*
 * Turns a path and the bus's shape into steering angles, target speeds and button presses.
 * plannedSpeed finds the path's corners, gives each a speed by its turn and takes the lowest speed
 * that still lets the bus slow in time. The functions keep no state; only PulseModulator carries a
 * remainder between calls.
 */
#include "app/AutopilotDriving.h"

#include <algorithm>
#include <cmath>

namespace busway::autopilot {

float steerLimit(const BusShape& bus, float speed) {
    const float fade = bus.highSpeedSteerSpeed > 0.0f
                           ? std::min(std::abs(speed) / bus.highSpeedSteerSpeed, 1.0f)
                           : 1.0f;
    // With the default shape, 10 m/s gives a fade of 0.5 and a limit of 21 degrees.
    return bus.maxSteerAngle + (bus.highSpeedSteerAngle - bus.maxSteerAngle) * fade;
}

float pursuitWheelAngle(Ground rearAxle, Ground heading, Ground aim, float wheelbase) {
    const Ground offset = aim - rearAxle;
    const float distance = glm::length(offset);
    // An aim on the axle has no direction, and the curvature below would divide by zero.
    if (distance < 1e-3f) return 0.0f;
    const float alpha = std::atan2(glm::dot(offset, rightOf(heading)), glm::dot(offset, heading));
    const float curvature = 2.0f * std::sin(alpha) / distance;
    return glm::degrees(std::atan(curvature * wheelbase));
}

float lookAhead(const BusShape& bus, float speed) {
    return bus.wheelbase + 0.6f * std::abs(speed);
}

float cornerSpeed(float turnDegrees, const SpeedPlan& plan) {
    if (turnDegrees <= plan.gentleTurn) return plan.cruise;
    const float share = std::min((turnDegrees - plan.gentleTurn) / (90.0f - plan.gentleTurn), 1.0f);
    return plan.cruise + (plan.tightCorner - plan.cruise) * share;
}

float brakingDistance(float speed, float to, float deceleration) {
    if (speed <= to) return 0.0f;
    return (speed * speed - to * to) / (2.0f * deceleration);
}

float approachSpeed(float speedThere, float distance, float deceleration) {
    return std::sqrt(speedThere * speedThere + 2.0f * deceleration * std::max(distance, 0.0f));
}

float plannedSpeed(const Path& path, float s, const SpeedPlan& plan, bool stopAtEnd) {
    float speed = plan.cruise;
    for (const Corner& corner : cornersOf(path, plan.gentleTurn, plan.cornerSpan)) {
        // Inside a corner the distance to its start is negative, which approachSpeed treats as 0,
        // so the corner speed holds until the exit margin is passed.
        if (corner.end + plan.cornerExit < s) continue;
        speed = std::min(speed, approachSpeed(cornerSpeed(corner.turn, plan), corner.start - s,
                                              plan.deceleration));
    }
    if (!stopAtEnd) return speed;
    return std::min(speed, approachSpeed(0.0f, path.length() - s, plan.deceleration));
}

int steerPress(float wish, float seen, int previous, float tolerance) {
    // Wheels too far left of a left wish get no button, since they straighten by themselves: wish
    // -0.3 with seen -0.6 gives 0.
    if (wish > seen + tolerance) return wish > 0.0f ? 1 : 0;
    if (wish < seen - tolerance) return wish < 0.0f ? -1 : 0;
    if (std::abs(wish) < tolerance) return 0;
    if (std::abs(wish) > 1.0f - tolerance) return wish > 0.0f ? 1 : -1;
    return previous;
}

int PulseModulator::next(float wish) {
    carry_ += std::clamp(wish, -1.0f, 1.0f);
    int press = 0;
    if (carry_ >= 0.5f) press = 1;
    if (carry_ <= -0.5f) press = -1;
    // The remainder stays within half a press: a steady wish of 0.4 gives 0, 1, 0, 1, 0, two
    // presses in five frames.
    carry_ -= static_cast<float>(press);
    return press;
}

}  // namespace busway::autopilot
