#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace busway {
namespace {

// Spreads one seed over the generator's state, so nearby seeds still give unrelated sequences.
std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    for (std::uint64_t& word : state_)
        word = splitMix64(seed);
}

// xoshiro256**: fast, small state, and passes the usual statistical batteries.
std::uint64_t Random::next() {
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Multiply-shift with rejection of the few low products that would favour some values.
    auto draw = [this, span] { return (next() >> 32) * span; };
    std::uint64_t product = draw();
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = draw();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float minInclusive, float maxInclusive) {
    const double t = value();
    const auto result =
        static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
    // Rounding may step just past the far bound.
    return std::clamp(result, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::value() {
    // 24 random bits fill a float's significand; dividing by the largest draw makes 1 reachable.
    constexpr double kLargest = (1 << 24) - 1;
    return static_cast<float>(static_cast<double>(next() >> 40) / kLargest);
}

Random& Random::global() {
    static Random shared;
    return shared;
}

namespace {

// Lattice hashing: a shuffled 0..255 table, repeated so corner lookups never wrap.
const std::array<std::uint8_t, 512>& permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> shuffled;
        for (int i = 0; i < 256; ++i)
            shuffled[i] = static_cast<std::uint8_t>(i);
        Random random(0x5eed);
        for (int i = 255; i > 0; --i)
            std::swap(shuffled[i], shuffled[random.range(0, i + 1)]);
        std::array<std::uint8_t, 512> doubled;
        for (int i = 0; i < 512; ++i)
            doubled[i] = shuffled[i & 255];
        return doubled;
    }();
    return table;
}

// Eight unit gradients, 45 degrees apart.
constexpr float kDiagonal = 0.70710678f;
constexpr float kGradients[8][2] = {
    {1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
    {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};

float cornerDot(std::uint8_t hash, float dx, float dy) {
    const float* gradient = kGradients[hash & 7];
    return gradient[0] * dx + gradient[1] * dy;
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivative at the lattice, so no visible creases.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// The lattice repeats every 256 cells; fmod is exact, so this works for any finite coordinate.
int cell(float floored) {
    return static_cast<int>(std::fmod(floored, 256.0f)) & 255;
}

}  // namespace

float perlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = cell(fx);
    const int yi = cell(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const auto& p = permutation();
    const float d00 = cornerDot(p[p[xi] + yi], dx, dy);
    const float d10 = cornerDot(p[p[xi + 1] + yi], dx - 1, dy);
    const float d01 = cornerDot(p[p[xi] + yi + 1], dx, dy - 1);
    const float d11 = cornerDot(p[p[xi + 1] + yi + 1], dx - 1, dy - 1);
    const float u = fade(dx);
    const float noise = lerp(lerp(d00, d10, u), lerp(d01, d11, u), fade(dy));
    // With unit gradients the raw noise stays within +-sqrt(1/2); map that onto 0..1.
    return std::clamp(0.5f + noise * kDiagonal, 0.0f, 1.0f);
}

}  // namespace busway
