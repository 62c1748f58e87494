#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/SettingsStore.h"

namespace busway::settings {

// Version 1 of the settings file: {"version": 1, "values": {"key": {"int": 3}, ...}}, where a
// float may also be "NaN", "Infinity" or "-Infinity".
inline constexpr int kFileVersion = 1;

std::string serialize(const SettingsStore::Values& values);

struct Parsed {
    SettingsStore::Values values;
    // Set when the file as a whole is unusable; values is then empty.
    std::optional<std::string> problem;
    // Keys whose entries could not be read; the other entries are in values.
    std::vector<std::string> droppedKeys;
    // Above kFileVersion when a newer game wrote the file: what this one understands is read.
    int version = kFileVersion;
};

Parsed parse(std::string text);

}  // namespace busway::settings
