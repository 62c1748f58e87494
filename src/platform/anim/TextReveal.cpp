/*
 * Turns a progress value into a partly revealed string, counting code points instead of bytes so
 * that the cut falls on a character boundary.
 */
#include "platform/anim/TextReveal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace busway {
namespace {

// Byte offsets where each code point starts.
std::vector<std::size_t> codePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

std::string revealText(const std::string& target, float progress, bool scramble) {
    const std::vector<std::size_t> starts = codePointStarts(target);
    const std::size_t count = starts.size();
    // Rounds down, so a character shows only once its full share has passed: 5 characters at
    // progress 0.5 give 2.
    const auto shown = static_cast<std::size_t>(
        std::floor(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(count)));
    if (shown >= count) return target;

    // The early return above guarantees shown < count, which keeps this index valid, also for an
    // empty target.
    std::string text = target.substr(0, starts[shown]);
    if (scramble)
        for (std::size_t i = shown; i < count; ++i)
            text += static_cast<char>('0' + Random::global().range(0, 10));
    return text;
}

}  // namespace busway
