#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace busway {

// The one reader of numbers that come from outside (scene and settings files, scenario files, the
// command line). It refuses what the target type cannot hold instead of wrapping, overflowing to
// infinity or being undefined: a too-large integer, a fraction where an integer is wanted, NaN or
// an infinity, a float beyond the float range. Text must be the whole number, nothing around it.
//
// T is one of std::int32_t, std::int64_t, std::uint64_t, float and double.
template <class T>
std::optional<T> readNumber(std::string_view text);
template <class T>
std::optional<T> readJsonNumber(const nlohmann::json& value);

// The same with an inclusive range; `what` names the value in the error ("--seed", or empty).
// On failure the error says what was wrong ("--seed: \"-1\" is not a whole number from 0 to ...").
template <class T>
struct NumberRange {
    T min;
    T max;
};
template <class T>
std::optional<T> readNumber(std::string_view text, NumberRange<T> range, std::string& error,
                            std::string_view what);

// a + b, held at the int32 limits instead of overflowing (rewards, cash, level numbers).
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace busway
