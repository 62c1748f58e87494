/*
 * Gathers the lock rules for level panels: first-run unlocking, icon hiding, the build check and
 * number parsing.
 */
#include "frontend/LevelLocks.h"

#include <charconv>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Device.h"
#include "state/SceneNames.h"
#include "state/StoreKeys.h"

namespace busway {

// With unlocked at 3, buttons 0 to 2 lose their icons; zero or less hides none.
void hideLockIcons(const std::vector<Ref<Button>>& buttons, int unlocked, std::size_t iconIndex) {
    for (std::size_t i = 0; i < buttons.size() && static_cast<int>(i) < unlocked; ++i)
        buttons[i]->transform().child(iconIndex).object().setActive(false);
}

int unlockedLevelOnFirstRun(SettingsStore& store) {
    // Writes only while the value is 0, so later progress is never reset.
    if (store.getInt(keys::UnlockedLevel) == 0) {
        store.setInt(keys::UnlockedLevel, 1);
        store.setString(keys::firstRunMarker, "1 0");
    }
    return store.getInt(keys::UnlockedLevel);
}

bool levelInBuild(int number) {
    const std::string scene = scenes::level(number);
    if (Engine::current().scenes().buildIndexOf(scene) >= 0) return true;
    Log::info("LevelSelection: " + scene + " is not in this build");
    Device::toast(kComingSoon);
    return false;
}

bool parseLevelNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The end test rejects "3a", the error test rejects numbers too large for int, and the sign
    // test is needed because from_chars accepts "-3". The empty test comes first because front()
    // needs a character. number may be changed even when the result is false.
    return !text.empty() && error == std::errc() && stop == end && text.front() != '-';
}

}  // namespace busway
