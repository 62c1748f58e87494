#include "platform/core/Format.h"

#include <charconv>
#include <cmath>

namespace busway {

std::string formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";
    constexpr float kLargestPlainWhole = 1e15f;
    const bool plainWhole = std::trunc(value) == value && std::abs(value) < kLargestPlainWhole;
    // Enough for the longest float in either form ("-1.17549435e-38", 15 digits plus a sign).
    char text[32];
    const auto result =
        plainWhole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                   : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace busway
