#pragma once

#include <string>

// The scenes that scripts load by name or build index.
namespace busway::scenes {

inline constexpr int startupBuildIndex = 0;  // holds only the ad manager
inline constexpr int splashBuildIndex = 1;

inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* EnvironmentSelection = "Environment Selection";
inline constexpr const char* BusSelection = "BusSelection";

// "Level" + the 1-based level number in decimal: level(4) is "Level4".
std::string level(int number);

}  // namespace busway::scenes
