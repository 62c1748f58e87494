/*
 * Pins down the keys under which progress and settings are stored, the values an empty store gives
 * for them, and the names built from a number. The first-launch table passes a key and its
 * fallback to `getInt` and compares the result with a separately written value. The other tests
 * check that similar keys stay apart and how indexes are put into names.
 */
#include "state/StoreKeys.h"

#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "state/SceneNames.h"

namespace busway {
namespace {

struct FirstLaunchCase {
    const char* key;
    std::int32_t fallback;
    // Written out apart from `fallback`, so a changed constant is noticed: SelectedVehicle passes
    // its named fallback but must read 1.
    std::int32_t reads;
};

class FirstLaunch : public ::testing::TestWithParam<FirstLaunchCase> {};

// An empty store reads as a new player's: no level, nothing unlocked or earned, the steer
// buttons, the first bus, the rate-us panel still to offer.
TEST_P(FirstLaunch, AnEmptyStoreReadsTheDefaults) {
    SettingsStore store;
    EXPECT_EQ(store.getInt(GetParam().key, GetParam().fallback), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FirstLaunch,
    ::testing::Values(FirstLaunchCase{keys::level, 0, 0},
                      FirstLaunchCase{keys::UnlockedLevel, 0, 0},
                      FirstLaunchCase{keys::TotalEarning, 0, 0},
                      FirstLaunchCase{keys::RateUs, 0, 0},
                      FirstLaunchCase{keys::Controls, keys::fallback::Controls,
                                      static_cast<int>(ControlScheme::SteerButtons)},
                      FirstLaunchCase{keys::SelectedVehicle, keys::fallback::SelectedVehicle, 1},
                      FirstLaunchCase{keys::selectedQuality, keys::fallback::selectedQuality, 2},
                      FirstLaunchCase{keys::totalLevels, keys::fallback::totalLevels, 1}));

TEST(StoreKeys, LevelAndCapitalLevelAreTwoKeys) {
    SettingsStore store;
    store.setInt(keys::level, 5);
    // The 5 stored under the lower-case key must not show here, so the unset key still gives 0.
    EXPECT_EQ(store.getInt(keys::Level), 0);
    store.setInt(keys::Level, 9);
    EXPECT_EQ(store.getInt(keys::level), 5);
}

TEST(StoreKeys, BusKeysAppendTheIndexInDecimal) {
    EXPECT_EQ(keys::car(0), "car0");
    EXPECT_EQ(keys::car(10), "car10");
    // The index goes in the middle here: 2 gives "car2adsShown".
    EXPECT_EQ(keys::carAdsShown(2), "car2adsShown");
}

TEST(SceneNames, LevelScenesAreNamedByTheirNumber) {
    EXPECT_EQ(scenes::level(4), "Level4");
    EXPECT_EQ(scenes::level(14), "Level14");
}

}  // namespace
}  // namespace busway
