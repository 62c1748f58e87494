#include "frontend/LevelLocks.h"

#include <charconv>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "state/StoreKeys.h"

namespace busway {

void hideLockIcons(const std::vector<Ref<Button>>& buttons, int unlocked, std::size_t iconIndex) {
    for (std::size_t i = 0; i < buttons.size() && static_cast<int>(i) < unlocked; ++i)
        buttons[i]->transform().child(iconIndex).object().setActive(false);
}

int unlockedLevelOnFirstRun(SettingsStore& store) {
    if (store.getInt(keys::UnlockedLevel) == 0) {
        store.setInt(keys::UnlockedLevel, 1);
        store.setString(keys::firstRunMarker, "1 0");
    }
    return store.getInt(keys::UnlockedLevel);
}

bool parseLevelNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end && text.front() != '-';
}

}  // namespace busway
