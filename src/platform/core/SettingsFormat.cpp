#include "platform/core/SettingsFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Numbers.h"

namespace busway::settings {
namespace {

using nlohmann::json;

// JSON numbers cannot hold NaN or infinities, so those are spelled out.
json floatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A float widens to a double exactly, and the double is written with all its digits.
    return static_cast<double>(value);
}

std::optional<float> floatFromJson(const json& value) {
    if (value.is_number()) return readJsonNumber<float>(value);
    if (value == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<SettingsStore::Value> valueFromJson(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto member = entry.begin();
    const std::string& type = member.key();
    const json& value = member.value();
    // Whole numbers only: 3.0 was never written by the game, and 3.5 must not become 3.
    if (type == "int" && value.is_number_integer()) return readJsonNumber<std::int32_t>(value);
    if (type == "float") return floatFromJson(value);
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// json::parse refuses the whole text over one number a double cannot hold (1e999), so such a
// number is blanked to null first: only its own entry is then lost.
void blankUnreadableNumbers(std::string& text) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i;
        while (end < text.size() && isNumberChar(text[end]))
            ++end;
        double ignored = 0;
        const auto read = std::from_chars(text.data() + i, text.data() + end, ignored);
        if (read.ec == std::errc::result_out_of_range && end - i >= 4) {
            text.replace(i, end - i, "null" + std::string(end - i - 4, ' '));
        }
        i = end - 1;
    }
}

}  // namespace

std::string serialize(const SettingsStore::Values& values) {
    json entries = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entries[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            entries[key] = {{"float", floatToJson(*f)}};
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const json file = {{"version", kFileVersion}, {"values", std::move(entries)}};
    // Invalid UTF-8 in a key or string is written as U+FFFD instead of failing the whole save.
    return file.dump(-1, ' ', false, json::error_handler_t::replace);
}

Parsed parse(std::string text) {
    Parsed result;
    if (text.empty()) {
        result.problem = "the file is empty";
        return result;
    }
    blankUnreadableNumbers(text);
    json file;
    try {
        file = json::parse(text);
    } catch (const json::parse_error& error) {
        result.problem = "parse error at byte " + std::to_string(error.byte);
        return result;
    } catch (const json::exception& error) {
        result.problem = error.what();
        return result;
    }
    if (!file.is_object()) {
        result.problem = "it is not a JSON object";
        return result;
    }
    const auto version = file.find("version");
    const std::optional<std::int32_t> number =
        version == file.end() ? std::nullopt : readJsonNumber<std::int32_t>(*version);
    if (!number || !version->is_number_integer() || *number < kFileVersion) {
        result.problem = "no \"version\" number";
        if (number) result.problem = "unsupported version " + std::to_string(*number);
        return result;
    }
    result.version = *number;
    const auto entries = file.find("values");
    if (entries == file.end() || !entries->is_object()) {
        // A newer game may keep its values elsewhere: nothing here to read, nothing damaged.
        if (result.version == kFileVersion) result.problem = "no \"values\" object";
        return result;
    }
    for (const auto& [key, entry] : entries->items()) {
        if (auto value = valueFromJson(entry)) {
            result.values.emplace(key, std::move(*value));
        } else {
            result.droppedKeys.push_back(key);
        }
    }
    return result;
}

}  // namespace busway::settings
