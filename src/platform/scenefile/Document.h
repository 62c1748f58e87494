#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/scenefile/Faults.h"

namespace busway {

// A scene, prefab or build-list file: its text (kept to place faults) and its parsed value.
// clang-tidy cannot see that the JSON value's move is noexcept:
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Document {
    std::string file;  // as messages show it, see displayPath()
    std::string text;
    nlohmann::json root;
};

// Parses `doc.text` into `doc.root`; a syntax error comes back as a fault at its place.
std::optional<Fault> parseDocument(Document& doc);

}  // namespace busway
