#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace busway {

// A name as messages show it: in double quotes, with control characters escaped.
std::string inQuotes(std::string_view text);

// " (did you mean \"levelTime\"?)" when one of `candidates` is close to `wrong`, else "".
// Case is ignored and a swap of two letters counts as one slip.
std::string didYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates);

// "a, b, c": at most `limit` names, then "and N more"; "none" for an empty list.
std::string listNames(const std::vector<std::string_view>& names, std::size_t limit = 10);

}  // namespace busway
