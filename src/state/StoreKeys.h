#pragma once

#include <cstdint>
#include <string>

// The settings store's keys, each constant spelled exactly as the key it names ("level" and
// "Level" are two keys). Every read names its default; the keys whose default is not 0 (or the
// empty string) have it under keys::fallback.
namespace busway::keys {

// Integers.
inline constexpr const char* level = "level";  // level being played, 1-based
inline constexpr const char* UnlockedLevel = "UnlockedLevel";
inline constexpr const char* Earning = "Earning";            // reward of the last completed level
inline constexpr const char* TotalEarning = "TotalEarning";  // cash balance
inline constexpr const char* RateUs = "RateUs";              // 1: never offer the rate-us panel
inline constexpr const char* Controls = "Controls";          // a ControlScheme value
inline constexpr const char* SelectedVehicle = "SelectedVehicle";  // bus number, 1-based
inline constexpr const char* GDPRShown = "GDPRShown";
inline constexpr const char* selectedQuality = "selectedQuality";  // 1 low, 2 simple, 3 high
inline constexpr const char* ImageName = "ImageName";  // running number of screenshot files
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* totalLevels = "totalLevels";
inline constexpr const char* SelectedMode = "SelectedMode";  // 1 free, 2 time trial, 3 arcade
inline constexpr const char* Level = "Level";  // the second level panel's choice, not "level"
inline constexpr const char* unlockleveladd = "unlockleveladd";
inline constexpr const char* Vehicle1 = "Vehicle1";
inline constexpr const char* MapNorthUp = "MapNorthUp";  // 1: the minimap keeps north at the top

// Floats: per-frame hand-overs inside one scene.
inline constexpr const char* BusSpeed = "BusSpeed";  // signed forward speed, m/s
inline constexpr const char* JoyStickValX = "JoyStickValX";
inline constexpr const char* JoyStickValY = "JoyStickValY";

// String: the level selection's first-run marker.
inline constexpr const char* firstRunMarker = "1";

// "car" + bus index (0-based, decimal): 1 when that bus is owned.
std::string car(int busIndex);
// "car" + bus index + "adsShown": rewarded ads watched towards unlocking that bus.
std::string carAdsShown(int busIndex);

namespace fallback {
inline constexpr std::int32_t Controls = 2;
inline constexpr std::int32_t SelectedVehicle = 1;
inline constexpr std::int32_t selectedQuality = 2;
inline constexpr std::int32_t totalLevels = 1;
}  // namespace fallback

}  // namespace busway::keys

namespace busway {

// The stored "Controls" values.
enum class ControlScheme : std::int32_t { SteeringWheel = 1, SteerButtons = 2, Tilt = 3 };

}  // namespace busway
