/*
 * Checks the strict reading of numbers from text and from JSON values. A reader returns a number
 * only if the whole input is one and fits the requested type; otherwise it returns nullopt, with
 * no clamping, wrapping or partial result. The form that takes a range also fills in an error
 * message.
 */
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace busway {
namespace {

using nlohmann::json;

TEST(Numbers, TextIsReadWholeAndWithinItsType) {
    EXPECT_EQ(readNumber<std::int32_t>("42"), 42);
    EXPECT_EQ(readNumber<std::int32_t>("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(readNumber<std::uint64_t>("18446744073709551615"),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(readNumber<double>("2.5"), 2.5);
    EXPECT_EQ(readNumber<float>("1e38"), 1e38f);
    // Blanks, a plus sign, fractions, exponents and hex are refused even where the value would
    // fit; 2147483648 is one past the largest value.
    const char* refusedAsInt[] = {
        "", " 1", "1 ", "1x", "+1", "1.0", "1e3", "2147483648", "99999999999999999999", "0x10"};
    for (const char* text : refusedAsInt)
        EXPECT_EQ(readNumber<std::int32_t>(text), std::nullopt) << '"' << text << '"';
    // Must not wrap round to the largest unsigned value.
    EXPECT_EQ(readNumber<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(readNumber<std::uint64_t>("18446744073709551616"), std::nullopt);
    // 1e39 is a fine double but lies beyond the largest float, about 3.4e38.
    const char* refusedAsFloat[] = {"",     "nan",   "NaN", "inf", "-infinity",
                                    "1e39", "1e999", "1s",  "1,5"};
    for (const char* text : refusedAsFloat)
        EXPECT_EQ(readNumber<float>(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(readNumber<double>("1e300"), 1e300);
    EXPECT_EQ(readNumber<double>("1e999"), std::nullopt);
}

TEST(Numbers, JsonValuesAreReadWithinTheirType) {
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(7)), 7);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(7.0)), 7);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(7.5)), std::nullopt);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(1e20)), std::nullopt);
    // The range is lopsided: 2147483648 is one too many, while -2147483648 is exactly the minimum.
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(2147483648.0)), std::nullopt);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(-2147483648.0)),
              std::numeric_limits<std::int32_t>::min());
    // This is 2^32 + 10, which a plain cast to 32 bits would turn into 10.
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(std::uint64_t{4294967306})), std::nullopt);
    // Just above 2^63, about 9.22e18.
    EXPECT_EQ(readJsonNumber<std::int64_t>(json(9.3e18)), std::nullopt);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json("7")), std::nullopt);
    EXPECT_EQ(readJsonNumber<std::int32_t>(json(true)), std::nullopt);
    EXPECT_EQ(readJsonNumber<float>(json(1e39)), std::nullopt);
    EXPECT_EQ(readJsonNumber<float>(json(-3.4e38)), -3.4e38f);
    EXPECT_EQ(readJsonNumber<float>(json(3)), 3.0f);
    EXPECT_EQ(readJsonNumber<float>(json(nullptr)), std::nullopt);
}

TEST(Numbers, ARangeIsCheckedAndTheErrorSaysWhatWasWanted) {
    std::string error;
    EXPECT_EQ(readNumber<double>("30", {0.0, 1e6}, error, "--run-for"), 30.0);
    // Success leaves the message empty.
    EXPECT_EQ(error, "");
    EXPECT_EQ(readNumber<double>("nan", {0.0, 1e6}, error, "--run-for"), std::nullopt);
    EXPECT_EQ(error, "--run-for: \"nan\" is not a number from 0.0 to 1000000.0");
    // Whole-number types get their own wording, and bounds printed without decimals.
    EXPECT_EQ(readNumber<std::int64_t>("-1", {0, 10}, error, "run"), std::nullopt);
    EXPECT_EQ(error, "run: \"-1\" is not a whole number from 0 to 10");
}

}  // namespace
}  // namespace busway
