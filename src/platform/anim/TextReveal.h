#pragma once

#include <string>

namespace busway {

// `target` with its first `progress` (0..1) share of characters shown and the rest hidden: left
// out, or shown as random digits from Random::global() when `scramble` is on. Characters are
// UTF-8 code points, so a reveal never cuts one in half.
std::string revealText(const std::string& target, float progress, bool scramble);

}  // namespace busway
