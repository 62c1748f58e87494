#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace busway {

class SettingsStore;

// Hides the lock icon (the child at `iconIndex`) of the first `unlocked` buttons; later icons
// stay as the scene has them, and a count beyond the buttons hides them all.
void hideLockIcons(const std::vector<Ref<Button>>& buttons, int unlocked, std::size_t iconIndex);

// The level panels' first-run step: "UnlockedLevel" becomes 1 when it is still 0 (with the
// marker "1" = "1 0"); returns the stored value.
int unlockedLevelOnFirstRun(SettingsStore& store);

// Whether the build has the level's scene; when not, tells the player it is coming soon.
bool levelInBuild(int number);
inline constexpr const char* kComingSoon = "This level is coming soon";

// A level button's number as the scene passes it ("3"); false unless it is all decimal digits.
bool parseLevelNumber(const std::string& text, int& number);

}  // namespace busway
