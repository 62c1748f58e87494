/*
 * Turns text and JSON values into a requested number type, or into nothing when the value does not
 * fit. Each reader first gets a wide or exact value, then passes it through a checked conversion
 * chosen at compile time by whether the target is an integer type. The ranged reader builds on the
 * plain one and adds the bounds check and the error text. The templates are defined here and
 * instantiated at the end for the supported types.
 */
#include "platform/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace busway {
namespace {

template <class T>
constexpr bool kWhole = std::is_integral_v<T>;

// A double that is a whole number and fits T exactly.
template <class T>
std::optional<T> wholeFromDouble(double number) {
    if (!std::isfinite(number) || std::floor(number) != number) return std::nullopt;
    // The limits as doubles: min is a power of two (exact); max + 1 is one too.
    constexpr double kMin = static_cast<double>(std::numeric_limits<T>::min());
    // Converting max itself would round for 64-bit types: the int64 maximum becomes 2^63, one too
    // many. Halving first stays exact: for int32, 2147483647 / 2 + 1 is 2^30, and doubled it gives
    // 2^31, which the test below excludes.
    constexpr double kMaxPlusOne = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (number < kMin || number >= kMaxPlusOne) return std::nullopt;
    return static_cast<T>(number);
}

template <class T>
std::optional<T> realFromDouble(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    // Checked before the cast, because converting a double outside the range of float is
    // undefined.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(number);
}

template <class T, class From>
std::optional<T> wholeFromWhole(From number) {
    // Compares by mathematical value across signedness, so -1 does not pass as a huge unsigned
    // number.
    if (!std::in_range<T>(number)) return std::nullopt;
    return static_cast<T>(number);
}

template <class T>
std::string describeRange(NumberRange<T> range) {
    const auto text = [](T v) {
        if constexpr (kWhole<T>) {
            return std::to_string(v);
        } else {
            return nlohmann::json(v).dump();
        }
    };
    return std::string(kWhole<T> ? "a whole number" : "a number") + " from " + text(range.min) +
           " to " + text(range.max);
}

}  // namespace

template <class T>
std::optional<T> readNumber(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if constexpr (kWhole<T>) {
        T value{};
        // from_chars skips no spaces and takes no leading plus, and the end check refuses
        // leftovers: "12a" stops at the "a" and yields nothing. Empty text fails as well.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last) return std::nullopt;
        return value;
    } else {
        // Floats are parsed as double too, then narrowed with a check: "1e39" parses here but is
        // refused for float.
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last) return std::nullopt;
        return realFromDouble<T>(value);
    }
}

template <class T>
std::optional<T> readJsonNumber(const nlohmann::json& value) {
    if constexpr (kWhole<T>) {
        // The unsigned test must come first. is_number_integer is also true for unsigned values,
        // and reading one above the int64 maximum as int64 would wrap it to a negative number.
        if (value.is_number_unsigned()) return wholeFromWhole<T>(value.get<std::uint64_t>());
        if (value.is_number_integer()) return wholeFromWhole<T>(value.get<std::int64_t>());
        if (value.is_number_float()) return wholeFromDouble<T>(value.get<double>());
        return std::nullopt;
    } else {
        if (!value.is_number()) return std::nullopt;
        return realFromDouble<T>(value.get<double>());
    }
}

template <class T>
std::optional<T> readNumber(std::string_view text, NumberRange<T> range, std::string& error,
                            std::string_view what) {
    std::optional<T> value = readNumber<T>(text);
    // A NaN bound would fail both comparisons, and on success the error string is left untouched.
    if (value && *value >= range.min && *value <= range.max) return value;
    error = (what.empty() ? "" : std::string(what) + ": ") + "\"" + std::string(text) +
            "\" is not " + describeRange(range);
    return std::nullopt;
}

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // The 64-bit sum cannot overflow: 2147483647 + 1 gives 2147483648, which is then clamped back
    // to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

#define BUSWAY_NUMBER_READER(T)                                                             \
    template std::optional<T> readNumber<T>(std::string_view);                              \
    template std::optional<T> readJsonNumber<T>(const nlohmann::json&);                     \
    template std::optional<T> readNumber<T>(std::string_view, NumberRange<T>, std::string&, \
                                            std::string_view);
// A type missing from this list compiles in a caller but fails to link.
BUSWAY_NUMBER_READER(std::int32_t)
BUSWAY_NUMBER_READER(std::int64_t)
BUSWAY_NUMBER_READER(std::uint64_t)
BUSWAY_NUMBER_READER(float)
BUSWAY_NUMBER_READER(double)
#undef BUSWAY_NUMBER_READER

}  // namespace busway
