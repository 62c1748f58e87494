#include "level/Noise.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace busway {

Noise::Noise(float speed) : speed(speed) {
    // Two statements: x is drawn first, whatever the compiler's argument order.
    seed.x = Random::global().value();
    seed.y = Random::global().value();
}

float Noise::next() {
    seed += glm::vec2(1.0f) * speed * Time::delta();
    return 2.0f * perlinNoise(seed.x, seed.y) - 1.0f;
}

}  // namespace busway
