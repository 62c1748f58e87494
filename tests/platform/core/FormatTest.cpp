/*
 * Pins down how floats are written as text: a table of exact outputs, then two random sweeps that
 * read the text back through parse(). The sweeps use fixed seeds, so a failure comes back on the
 * next run.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Random.h"

namespace busway {
namespace {

TEST(FormatFloat, PrintsTheExpectedText) {
    // Negative zero loses its sign, and 16777217 prints as 16777216 because a float can't hold the
    // odd value.
    const std::pair<float, const char*> cases[] = {
        {3.0f, "3"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {-0.25f, "-0.25"},
        {1.5f, "1.5"},
        {1.0f / 3.0f, "0.33333334"},
        {1234567.0f, "1234567"},
        {10000000.0f, "10000000"},
        {16777217.0f, "16777216"},
        {123456.789f, "123456.79"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatFloat(value), text);
}

float parse(const std::string& text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    // from_chars stops quietly at the first character it can't use, so the end pointer has to be
    // checked too.
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(FormatFloat, RandomFloatsReadBackExactly) {
    Random random(17);
    int checked = 0;
    while (checked < 20000) {
        // Random bits, not a random range, reach tiny and huge exponents alike.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(
            random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        // Zero is skipped because -0 prints as "0" and would come back with different bits.
        if (!std::isfinite(value) || value == 0.0f) continue;
        const std::string text = formatFloat(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(parse(text)), std::bit_cast<std::uint32_t>(value))
            << text;
        // Skipped values don't count, so 20000 floats are really tested.
        ++checked;
    }
}

TEST(FormatFloat, WholeNumbersHaveNeitherDecimalsNorExponent) {
    Random random(4);
    for (int i = 0; i < 5000; ++i) {
        // The range stays well under 1e20, which the table above prints with an exponent.
        const float value = std::trunc(random.range(-1e14f, 1e14f));
        const std::string text = formatFloat(value);
        EXPECT_EQ(text.find_first_of(".e"), std::string::npos) << text;
        EXPECT_EQ(parse(text), value) << text;
    }
}

}  // namespace
}  // namespace busway
