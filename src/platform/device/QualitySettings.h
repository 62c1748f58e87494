#pragma once

#include <string>
#include <vector>

namespace busway {

// What the renderer draws at one quality level.
struct QualityPreset {
    int shadowMapSize = 0;  // texels per side; 0 = no shadows
    float resolutionScale = 1.0f;  // of the 3D scene; the UI is always drawn at full resolution
    // The dynamic resolution may go down to this scale while frames run over their budget; at
    // resolutionScale or above the scale holds.
    float minResolutionScale = 1.0f;
    float drawDistance = 500.0f;  // metres
    float propDistance = 120.0f;  // metres: small props (trees, lamps, people) beyond are left out
    int msaa = 0;                 // samples; 0 = off
};

// The numbered quality presets 0 (lowest) to 4 (highest); the level lasts for the process.
class QualitySettings {
  public:
    static constexpr int kLevelCount = 5;
    static constexpr int kDefaultLevel = 2;

    // Clamped to 0..kLevelCount - 1.
    static void setLevel(int level);
    static int level();
    static const std::vector<std::string>& names();
    static const QualityPreset& current() { return preset(level()); }
    static const QualityPreset& preset(int level);
};

}  // namespace busway
