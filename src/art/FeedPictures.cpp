#include <array>
#include <cmath>
#include <string>

#include "art/ArtParts.h"
#include "art/TexturePainter.h"

namespace busway::art {
namespace {

// Ten, as the feed cycles through ten; small, as they are shown small.
constexpr int kFeedPictures = 10;
constexpr int kPictureSize = 64;

struct Sky {
    glm::vec3 top, horizon, sun;
};

// Morning, noon, afternoon, dusk and night over the town.
constexpr std::array<Sky, 5> kSkies{{
    {{0.45f, 0.62f, 0.9f}, {0.98f, 0.8f, 0.6f}, {1.0f, 0.95f, 0.7f}},
    {{0.2f, 0.45f, 0.85f}, {0.62f, 0.8f, 0.96f}, {1.0f, 1.0f, 0.85f}},
    {{0.3f, 0.5f, 0.8f}, {0.9f, 0.85f, 0.7f}, {1.0f, 0.9f, 0.6f}},
    {{0.25f, 0.18f, 0.4f}, {0.98f, 0.5f, 0.25f}, {1.0f, 0.7f, 0.3f}},
    {{0.03f, 0.05f, 0.15f}, {0.12f, 0.16f, 0.32f}, {0.9f, 0.92f, 1.0f}},
}};

// The four buses' liveries, then the depot's orange.
constexpr std::array<glm::vec3, 5> kBusColours{{
    {0.96f, 0.7f, 0.12f},
    {0.85f, 0.2f, 0.18f},
    {0.2f, 0.5f, 0.85f},
    {0.25f, 0.65f, 0.3f},
    {0.96f, 0.45f, 0.1f},
}};

bool inBox(glm::vec2 p, glm::vec2 low, glm::vec2 high) {
    return p.x >= low.x && p.x < high.x && p.y >= low.y && p.y < high.y;
}

// A bus on the town road under the sky of `number`'s time of day.
TextureData townPicture(int number) {
    const Sky& sky = kSkies[static_cast<std::size_t>(number) % kSkies.size()];
    const glm::vec3 bus = kBusColours[static_cast<std::size_t>(number / 2) % kBusColours.size()];
    const bool night = number % kSkies.size() == kSkies.size() - 1;
    const auto seed = static_cast<std::uint32_t>(300 + number);
    const float busLeft = 0.12f + 0.07f * static_cast<float>(number % 5);
    const glm::vec2 sunAt(0.2f + 0.06f * static_cast<float>(number), 0.2f);
    const glm::vec2 busLow(busLeft, 0.58f), busHigh(busLeft + 0.42f, 0.8f);
    return paintTexture(kPictureSize, [=](glm::vec2 texel) {
        // The first row of a texture is its bottom; the picture is laid out from the top.
        const glm::vec2 uv(texel.x, 1.0f - texel.y);
        if (inBox(uv, busLow, busHigh)) {
            const float along = uv.x - busLeft;
            const bool wheel = uv.y > 0.75f &&
                               (std::abs(along - 0.09f) < 0.04f || std::abs(along - 0.33f) < 0.04f);
            if (wheel) return glm::vec3(0.08f);
            const bool window =
                uv.y > 0.61f && uv.y < 0.68f && std::fmod(along * 16.0f, 1.0f) > 0.25f;
            if (!window) return bus;
            return night ? glm::vec3(1.0f, 0.9f, 0.55f) : glm::vec3(0.55f, 0.75f, 0.9f);
        }
        if (uv.y >= 0.72f) {
            const bool dash =
                std::abs(uv.y - 0.86f) < 0.015f && std::fmod(uv.x * 6.0f, 1.0f) < 0.5f;
            return dash ? glm::vec3(0.95f, 0.85f, 0.3f) : glm::vec3(0.25f, 0.25f, 0.27f);
        }
        // The skyline: eight blocks across, each its own height and shade, some windows lit.
        const int block = static_cast<int>(uv.x * 8.0f);
        if (uv.y >= 0.38f + 0.22f * latticeHash(block, 0, seed)) {
            const glm::ivec2 cell(static_cast<int>(uv.x * 32.0f), static_cast<int>(uv.y * 24.0f));
            const bool lit = std::fmod(uv.x * 32.0f, 1.0f) < 0.5f &&
                             std::fmod(uv.y * 24.0f, 1.0f) < 0.5f &&
                             latticeHash(cell.x, cell.y, seed + 1) > 0.6f;
            if (lit) return night ? glm::vec3(1.0f, 0.85f, 0.45f) : glm::vec3(0.7f, 0.8f, 0.9f);
            const float shade = 0.35f + 0.3f * latticeHash(block, 1, seed);
            return glm::mix(glm::vec3(shade), sky.horizon, 0.25f) * (night ? 0.4f : 1.0f);
        }
        if (glm::length(uv - sunAt) < 0.08f) return sky.sun;
        return glm::mix(sky.top, sky.horizon, uv.y / 0.6f);
    });
}

}  // namespace

void registerFeedPictures(AssetRegistry& registry) {
    for (int number = 0; number < kFeedPictures; ++number)
        registry.addProceduralTexture("texture/feed_" + std::to_string(number),
                                      townPicture(number));
}

}  // namespace busway::art
