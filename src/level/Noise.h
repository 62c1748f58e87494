#pragma once

#include <glm/glm.hpp>

namespace busway {

// A smooth random wander in -1..1: walks diagonally through 2D gradient noise from a random
// starting point, `speed` noise cells per second of game time.
class Noise {
  public:
    Noise() = default;
    explicit Noise(float speed);

    // Advances by the frame's game time; call once per frame.
    float next();

    glm::vec2 seed{0.0f};
    float speed = 0.0f;
};

}  // namespace busway
