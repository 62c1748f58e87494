#include "platform/render/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

constexpr int kWheelSize = 256;

const glm::vec3 kRim{0.16f, 0.16f, 0.18f};
const glm::vec3 kRimEdge{0.42f, 0.42f, 0.46f};
const glm::vec3 kSpoke{0.55f, 0.56f, 0.6f};
const glm::vec3 kHub{0.3f, 0.31f, 0.34f};
const glm::vec3 kMarker{0.95f, 0.55f, 0.1f};

// How much of a pixel lies inside `distance <= 0`, with one pixel of soft edge.
float inside(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

struct Paint {
    glm::vec3 colour{0.0f};
    float alpha = 0.0f;

    void over(glm::vec3 c, float coverage) {
        colour = glm::mix(colour, c, coverage);
        alpha = alpha + coverage * (1.0f - alpha);
    }
};

// p in -1..1 across the picture, y up.
Paint wheelAt(glm::vec2 p, float pixel) {
    constexpr float outer = 0.97f, inner = 0.76f, hub = 0.26f, spokeHalf = 0.085f;
    const float r = glm::length(p);
    Paint paint;
    // Spokes left, right and down, as a bus's wheel is held at a quarter to three.
    const glm::vec2 ends[] = {{-inner, 0.0f}, {inner, 0.0f}, {0.0f, -inner}};
    float spoke = 1e9f;
    for (glm::vec2 end : ends)
        spoke = std::min(spoke, segmentDistance(p, glm::vec2(0.0f), end) - spokeHalf);
    paint.over(kSpoke, inside(spoke, pixel));
    paint.over(kHub, inside(r - hub, pixel));
    paint.over(kRimEdge, inside(r - hub * 0.45f, pixel) * 0.8f);
    const float ring = std::max(r - outer, inner - r);
    paint.over(kRim, inside(ring, pixel));
    // A lighter band along the rim's middle gives it some roundness.
    paint.over(kRimEdge, inside(std::abs(r - (outer + inner) * 0.5f) - 0.025f, pixel) * 0.6f);
    // The marker at twelve o'clock shows how far the wheel has turned.
    const float angle = std::abs(std::atan2(p.x, p.y));
    const float markerEdge = (angle - 0.16f) * r;
    paint.over(kMarker, inside(std::max(ring, markerEdge), pixel));
    return paint;
}

TextureData steeringWheel() {
    TextureData image{kWheelSize, kWheelSize, {}};
    image.rgba.reserve(static_cast<std::size_t>(kWheelSize) * kWheelSize * 4);
    const float pixel = 2.0f / kWheelSize;
    for (int y = 0; y < kWheelSize; ++y) {
        for (int x = 0; x < kWheelSize; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) * pixel - 1.0f;
            const Paint paint = wheelAt(p, pixel);
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            image.rgba.insert(image.rgba.end(), {byte(paint.colour.r), byte(paint.colour.g),
                                                 byte(paint.colour.b), byte(paint.alpha)});
        }
    }
    return image;
}

}  // namespace

void registerUiSprites(AssetRegistry& registry) {
    // The UI draws sprites from the registry's textures; the name is also a sprite for the scenes.
    registry.addProceduralTexture("sprite/steering_wheel", TextureMaker(steeringWheel));
    registry.addProcedural(AssetKind::Sprite, "sprite/steering_wheel");
}

}  // namespace busway
