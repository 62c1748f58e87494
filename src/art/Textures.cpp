#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "art/ArtParts.h"
#include "art/TexturePainter.h"

namespace busway::art {
namespace {

// Sizes in pixels; each texture covers the metres its material's uvScale says.
constexpr int kSmall = 64, kMedium = 128, kLarge = 256;

bool within(float value, float low, float high) {
    return value >= low && value <= high;
}

// Grey grain with darker patches and a few pale stones; `repeats` times across the uv square.
class Asphalt {
  public:
    explicit Asphalt(int repeats)
        : repeats_(repeats), grain_(16 * repeats, 3, 11), patches_(4 * repeats, 1, 12) {}

    glm::vec3 operator()(glm::vec2 uv) const {
        const float speck = latticeHash(static_cast<int>(uv.x * 128.0f * repeats_),
                                        static_cast<int>(uv.y * 128.0f * repeats_), 13);
        const float shade =
            0.27f + 0.09f * grain_(uv) + 0.04f * patches_(uv) + (speck > 0.96f ? 0.08f : 0.0f);
        return glm::vec3(shade, shade, shade * 1.04f);
    }

  private:
    int repeats_;
    TilingNoise grain_, patches_;
};

// Painted lines keep a little of the asphalt's grain showing through.
class LinePaint {
  public:
    glm::vec3 over(glm::vec2 uv, const glm::vec3& under) const {
        return glm::mix(glm::vec3(0.93f, 0.93f, 0.9f), under, 0.15f + 0.2f * wear_(uv));
    }

  private:
    TilingNoise wear_{64, 1, 14};
};

TextureData asphalt() {
    return paintTexture(kMedium, Asphalt(1));
}

// The straight tile, 10 m: u across (x), v along (z), from the tile's corner.
TextureData road() {
    const Asphalt asphalt(3);
    const LinePaint paint;
    return paintTexture(kLarge, [&](glm::vec2 uv) {
        const glm::vec3 base = asphalt(uv);
        const float x = uv.x * 10.0f - 5.0f, z = uv.y * 10.0f - 5.0f;
        const bool edge = within(std::abs(x), 4.35f, 4.5f);
        // Dashes 3 m long with 2 m gaps; the tile's length holds two of them, so tiles chain.
        const bool dash = within(std::abs(x), 0.0f, 0.07f) && within(std::abs(z), 1.0f, 4.0f);
        return edge || dash ? paint.over(uv, base) : base;
    });
}

// The crossing tile: a stop line across each incoming lane (traffic keeps right).
TextureData junction() {
    const Asphalt asphalt(3);
    const LinePaint paint;
    return paintTexture(kLarge, [&](glm::vec2 uv) {
        const glm::vec3 base = asphalt(uv);
        const float x = uv.x * 10.0f - 5.0f, z = uv.y * 10.0f - 5.0f;
        const bool fromSouth = within(z, -4.7f, -4.4f) && within(x, 0.1f, 4.5f);
        const bool fromNorth = within(z, 4.4f, 4.7f) && within(x, -4.5f, -0.1f);
        const bool fromEast = within(x, 4.4f, 4.7f) && within(z, 0.1f, 4.5f);
        const bool fromWest = within(x, -4.7f, -4.4f) && within(z, -4.5f, -0.1f);
        return fromSouth || fromNorth || fromEast || fromWest ? paint.over(uv, base) : base;
    });
}

// 2 m of paving: 4 x 4 slabs, each a touch different, with dark joints.
TextureData paving() {
    const TilingNoise grain(32, 2, 22);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        const glm::vec2 cell = uv * 4.0f;
        const glm::vec2 inCell = glm::fract(cell);
        const bool joint = inCell.x < 0.03f || inCell.y < 0.03f;
        const float slab = latticeHash(static_cast<int>(cell.x), static_cast<int>(cell.y), 21);
        const float shade = joint ? 0.45f : 0.68f + 0.06f * slab + 0.06f * grain(uv);
        return glm::vec3(shade, shade * 0.98f, shade * 0.95f);
    });
}

TextureData concrete() {
    const TilingNoise grain(16, 3, 31);
    return paintTexture(kSmall, [&](glm::vec2 uv) { return glm::vec3(0.72f + 0.1f * grain(uv)); });
}

// 2 m of wall: 16 courses of 4 bricks, every other course shifted by half a brick.
TextureData brick() {
    const TilingNoise grain(64, 1, 42);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        const float course = uv.y * 16.0f;
        const int row = static_cast<int>(course);
        const float along = uv.x * 4.0f + (row % 2 == 0 ? 0.0f : 0.5f);
        const bool mortar = glm::fract(course) < 0.12f || glm::fract(along) < 0.03f;
        if (mortar) return glm::vec3(0.78f, 0.75f, 0.7f);
        const float shade = latticeHash(static_cast<int>(along) % 4, row, 41);
        return glm::vec3(0.62f, 0.27f, 0.18f) * (0.82f + 0.22f * shade + 0.1f * grain(uv));
    });
}

TextureData grass() {
    const TilingNoise broad(8, 3, 51);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        const float blades =
            latticeHash(static_cast<int>(uv.x * 128.0f), static_cast<int>(uv.y * 128.0f), 52);
        return glm::mix(glm::vec3(0.24f, 0.5f, 0.17f), glm::vec3(0.46f, 0.72f, 0.26f),
                        0.7f * broad(uv) + 0.3f * blades);
    });
}

// 2 m of roof: 8 rows of tiles, each shaded darker towards its lower edge.
TextureData roof() {
    return paintTexture(kMedium, [](glm::vec2 uv) {
        const float rowPos = uv.y * 8.0f;
        const int row = static_cast<int>(rowPos);
        const float along = uv.x * 8.0f + (row % 2 == 0 ? 0.0f : 0.5f);
        const float lip = glm::fract(along) < 0.05f ? 0.75f : 1.0f;
        const float tile = latticeHash(static_cast<int>(along) % 8, row, 61);
        const float shade = (0.7f + 0.3f * glm::fract(rowPos)) * lip * (0.9f + 0.15f * tile);
        return glm::vec3(0.72f, 0.32f, 0.2f) * shade;
    });
}

TextureData plaster() {
    const TilingNoise grain(16, 4, 71);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        return glm::vec3(0.95f, 0.9f, 0.8f) * (0.9f + 0.12f * grain(uv));
    });
}

TextureData leaves() {
    const TilingNoise clumps(8, 3, 81), fine(32, 1, 82);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        const float light = glm::smoothstep(0.35f, 0.7f, 0.7f * clumps(uv) + 0.3f * fine(uv));
        return glm::mix(glm::vec3(0.12f, 0.33f, 0.1f), glm::vec3(0.4f, 0.68f, 0.22f), light);
    });
}

// Vertical furrows (noise that varies across the trunk only) roughened a little.
TextureData bark() {
    const TilingNoise furrows(16, 2, 91), rough(16, 2, 92);
    return paintTexture(kSmall, [&](glm::vec2 uv) {
        return glm::vec3(0.42f, 0.29f, 0.18f) *
               (0.6f + 0.45f * furrows({uv.x, 0.0f}) + 0.2f * rough(uv));
    });
}

TextureData water() {
    const TilingNoise wobble(4, 1, 101);
    return paintTexture(kMedium, [&](glm::vec2 uv) {
        const float tau = glm::two_pi<float>();
        const float ripple = 0.5f + 0.25f * std::sin(tau * (uv.x * 4.0f + 2.0f * wobble(uv))) +
                             0.25f * std::sin(tau * (uv.y * 3.0f + uv.x));
        return glm::mix(glm::vec3(0.16f, 0.42f, 0.62f), glm::vec3(0.45f, 0.7f, 0.85f),
                        ripple * 0.6f);
    });
}

// A white ring with a dark rim on transparency, for gauges drawn with a radial fill.
TextureData uiRing() {
    constexpr int kSize = 128;
    constexpr float kOuter = 0.5f, kInner = 0.34f, kRim = 0.025f;
    TextureData ring{kSize, kSize, {}};
    ring.rgba.reserve(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::min(kOuter - r, r - kInner) * kSize;  // texels inside the band
            const float alpha = std::clamp(edge, 0.0f, 1.0f);
            const bool rim = std::min(kOuter - r, r - kInner) < kRim;
            const std::uint8_t shade = rim ? 40 : 255;
            ring.rgba.insert(ring.rgba.end(), {shade, shade, shade,
                                               static_cast<std::uint8_t>(alpha * 255.0f + 0.5f)});
        }
    }
    return ring;
}

}  // namespace

void registerTextures(AssetRegistry& registry) {
    constexpr std::pair<const char*, TextureData (*)()> kTextures[] = {
        {"texture/asphalt", asphalt},   {"texture/road", road},
        {"texture/junction", junction}, {"texture/paving", paving},
        {"texture/concrete", concrete}, {"texture/brick", brick},
        {"texture/grass", grass},       {"texture/roof", roof},
        {"texture/plaster", plaster},   {"texture/leaves", leaves},
        {"texture/bark", bark},         {"texture/water", water},
        {"sprite/ring", uiRing},
    };
    // Each is painted when first drawn: a start-up does not wait for the town's textures, and
    // a screen without them (the menus) never holds them.
    for (const auto& [name, paint] : kTextures)
        registry.addProceduralTexture(name, TextureMaker(paint));
    // The HUD draws sprites from the textures of the same name.
    registry.addProcedural(AssetKind::Sprite, "sprite/ring");
}

}  // namespace busway::art
