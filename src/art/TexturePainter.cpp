/*
 * Makes textures on the CPU from a colour function that is called once per pixel. The noise hashes
 * its lattice points once, in the constructor, and sampling only reads them, so the painter's
 * threads can share one noise object. The painter sizes the pixel buffer first, then lets each
 * band of rows write its own part of it.
 */
#include "art/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace busway::art {

float latticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

TilingNoise::TilingNoise(int period, int octaves, std::uint32_t seed) {
    float weight = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i, period *= 2, weight *= 0.5f) {
        Octave octave{period, weight, {}};
        octave.lattice.resize(static_cast<std::size_t>(period) * period);
        for (int y = 0; y < period; ++y)
            for (int x = 0; x < period; ++x)
                octave.lattice[static_cast<std::size_t>(y) * period + x] =
                    latticeHash(x, y, seed + static_cast<std::uint32_t>(i));
        octaves_.push_back(std::move(octave));
        total += weight;
    }
    // Dividing by the total keeps the sum within 0..1: three octaves weigh 1, 0.5 and 0.25, which
    // become about 0.57, 0.29 and 0.14.
    for (Octave& octave : octaves_)
        octave.weight /= total;
}

float TilingNoise::operator()(glm::vec2 uv) const {
    // The curve is flat at 0 and 1, so no crease shows where cells meet.
    const auto fade = [](float t) { return t * t * (3.0f - 2.0f * t); };
    float sum = 0.0f;
    for (const Octave& o : octaves_) {
        const glm::vec2 p = uv * static_cast<float>(o.period);
        const glm::vec2 cell = glm::floor(p);
        // C++ remainders keep the sign: with period 4, cell -1 gives -1 and is moved to 3.
        const auto wrap = [&o](float v) {
            const int i = static_cast<int>(v) % o.period;
            return i < 0 ? i + o.period : i;
        };
        const int x0 = wrap(cell.x), y0 = wrap(cell.y);
        // The last cell blends towards lattice point 0, which makes opposite edges match.
        const int x1 = x0 + 1 == o.period ? 0 : x0 + 1, y1 = y0 + 1 == o.period ? 0 : y0 + 1;
        const auto at = [&o](int x, int y) {
            return o.lattice[static_cast<std::size_t>(y) * o.period + x];
        };
        const float tx = fade(p.x - cell.x), ty = fade(p.y - cell.y);
        const float bottom = glm::mix(at(x0, y0), at(x1, y0), tx);
        const float top = glm::mix(at(x0, y1), at(x1, y1), tx);
        sum += o.weight * glm::mix(bottom, top, ty);
    }
    return sum;
}

TextureData paintTexture(int size, const std::function<glm::vec3(glm::vec2 uv)>& colourAt) {
    TextureData texture;
    texture.width = texture.height = size;
    texture.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float step = 1.0f / static_cast<float>(size);
    const auto paintRows = [&](int firstRow, int endRow) {
        std::uint8_t* out = texture.rgba.data() + static_cast<std::size_t>(firstRow) * size * 4;
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 uv((static_cast<float>(x) + 0.5f) * step,
                                   (static_cast<float>(y) + 0.5f) * step);
                // Clamped first, because a value outside 0..1 would wrap when cast to a byte.
                const glm::vec3 c = glm::clamp(colourAt(uv), 0.0f, 1.0f);
                for (int channel = 0; channel < 3; ++channel)
                    *out++ = static_cast<std::uint8_t>(std::lround(c[channel] * 255.0f));
                *out++ = 255;
            }
    };
    // Each pixel depends on its position only, so bands of rows are painted side by side: start-up
    // paints a dozen textures and should not wait for them one pixel at a time.
    const int bands = std::clamp(size / 32, 1, 8);
    std::vector<std::future<void>> painting;
    // Neighbouring bands share a bound, so no row is skipped or painted twice: size 100 gives rows
    // 0-33, 33-66 and 66-100, ends excluded.
    for (int band = 1; band < bands; ++band)
        painting.push_back(std::async(std::launch::async, paintRows, band * size / bands,
                                      (band + 1) * size / bands));
    paintRows(0, size / bands);
    // Waits for each band and rethrows what its colour function threw.
    for (auto& rows : painting)
        rows.get();
    return texture;
}

}  // namespace busway::art
