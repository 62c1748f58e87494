#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace busway {

// The value of a scene file's JSON with the elements of its top-level "objects" list parsed on
// several threads and put back in order: the value json::parse gives. Nothing when the text does
// not split cleanly into such parts, or a part does not parse.
std::optional<nlohmann::json> parseInParts(std::string_view text);

// json::parse, by parts when the text is large and there are cores to share it. Text that does
// not parse goes through json::parse itself, so a syntax error is thrown exactly as it throws it.
nlohmann::json parseSplitJson(std::string_view text);

}  // namespace busway
