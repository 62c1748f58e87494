/*
 * Builds the pieces of text that fault messages are made of. didYouMean measures the wrong name
 * against each candidate with slips and quotes the nearest through inQuotes. Nothing is kept
 * between calls.
 */
#include "platform/scenefile/Wording.h"

#include <algorithm>
#include <cctype>

namespace busway {
namespace {

char lower(char c) {
    // tolower is undefined for negative values, which a plain char above 0x7F may be, hence the
    // cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring case.
std::size_t slips(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    // Three rows stand in for the full table: the one being filled, the one before it, and the one
    // before that, which only the swap case reads.
    std::vector<std::size_t> previous2(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two neighbours in the wrong order cost one edit, so "tset" is one slip from "test"
            // and not two replacements.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                current[j] = std::min(current[j], previous2[j - 2] + 1);
        }
        // Rotates the rows without copying. The finished row ends up in previous, which is why the
        // result is read from there.
        previous2.swap(previous);
        previous.swap(current);
    }
    return previous[m];
}

}  // namespace

std::string inQuotes(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string_view>& candidates) {
    // Short names allow one slip, longer ones one per three letters.
    const std::size_t allowed = std::max<std::size_t>(1, wrong.size() / 3);
    std::string_view best;
    std::size_t bestSlips = allowed + 1;
    for (const std::string_view candidate : candidates) {
        const std::size_t d = slips(wrong, candidate);
        // On a tie the earlier candidate stays. The second test drops names that match only by
        // replacing every letter, such as "y" for "x".
        if (d < bestSlips && d < candidate.size()) {
            best = candidate;
            bestSlips = d;
        }
    }
    return best.empty() ? std::string() : " (did you mean " + inQuotes(best) + "?)";
}

std::string listNames(const std::vector<std::string_view>& names, std::size_t limit) {
    if (names.empty()) return "none";
    std::string out;
    const std::size_t shown = std::min(limit, names.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    // Five names with a limit of 2 read "a, b and 3 more".
    if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
    return out;
}

}  // namespace busway
