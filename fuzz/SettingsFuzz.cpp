// Feeds any bytes to the settings file reader. Whatever it keeps must save and read back to the
// same values, with nothing dropped the second time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/SettingsFormat.h"

namespace {

bool sameBits(const busway::SettingsStore::Values& a, const busway::SettingsStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        if (const float* f = std::get_if<float>(&i->second)) {
            if (std::bit_cast<std::uint32_t>(*f) !=
                std::bit_cast<std::uint32_t>(std::get<float>(j->second)))
                return false;
        } else if (i->second != j->second) {
            return false;
        }
    }
    return true;
}

bool validUtf8(const busway::SettingsStore::Values& values) {
    // Saving replaces invalid UTF-8, so only valid text must come back unchanged.
    const auto valid = [](const std::string& text) {
        try {
            (void)nlohmann::json(text).dump();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    };
    for (const auto& [key, value] : values) {
        if (!valid(key)) return false;
        if (const auto* s = std::get_if<std::string>(&value); s && !valid(*s)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const busway::settings::Parsed first =
        busway::settings::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (first.problem || !validUtf8(first.values)) return 0;
    const busway::settings::Parsed second =
        busway::settings::parse(busway::settings::serialize(first.values));
    if (second.problem || !second.droppedKeys.empty() || !sameBits(first.values, second.values))
        std::abort();
    return 0;
}
