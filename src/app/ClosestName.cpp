/*
 * Measures a typed word against each candidate by edit distance, blind to case, and returns the
 * nearest one unless it is too far off.
 */
#include "app/ClosestName.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace busway {
namespace {

// tolower is undefined for negative values, which a plain char can hold, hence the casts.
bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Insertions, deletions and substitutions between the two (Levenshtein), one row at a time.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // row[j] is the distance from the letters of `a` taken so far to the first j of `b`; with none
    // taken that is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (sameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::string> closestName(std::string_view typed,
                                       const std::vector<std::string>& names) {
    std::optional<std::string> best;
    std::size_t bestDistance = 0;
    for (const std::string& name : names) {
        const std::size_t distance = editDistance(typed, name);
        // Strictly less, so on a tie the earlier name stays.
        if (!best || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    // With six letters two edits pass (6 > 6 is false) and three do not (9 > 6).
    if (best && bestDistance * 3 > std::max(typed.size(), best->size())) return std::nullopt;
    return best;
}

}  // namespace busway
