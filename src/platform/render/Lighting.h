#pragma once

#include <glm/glm.hpp>

namespace busway {

// The town's one light set: a warm sun from a fixed high angle, and ambient light that is sky
// blue from above and earth brown from below.
struct Lighting {
    // Towards the sun: 50 degrees up, from the south-west of +Z.
    static glm::vec3 sunDirection() { return glm::normalize(glm::vec3(-0.45f, 0.95f, -0.55f)); }
    static constexpr glm::vec3 kSunColor{1.05f, 0.95f, 0.80f};
    static constexpr glm::vec3 kSkyAmbient{0.36f, 0.44f, 0.58f};
    static constexpr glm::vec3 kGroundAmbient{0.26f, 0.21f, 0.16f};
    // The sky overhead, whatever the horizon tint.
    static constexpr glm::vec3 kZenith{0.16f, 0.34f, 0.70f};
    // Metres around the main camera that the sun's shadow map covers.
    static constexpr float kShadowRange = 60.0f;
};

}  // namespace busway
