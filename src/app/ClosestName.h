#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace busway {

// The name a mistyped one most likely meant: fewest single-letter edits, ignoring case; none when
// even the closest differs in more than a third of its letters (then it would only be a guess).
std::optional<std::string> closestName(std::string_view typed,
                                       const std::vector<std::string>& names);

}  // namespace busway
