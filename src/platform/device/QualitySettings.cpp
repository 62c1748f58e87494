#include "platform/device/QualitySettings.h"

#include <algorithm>
#include <array>

namespace busway {
namespace {

// The default (2) goes without multisampling: on a software rasteriser it costs several times
// the rest of the frame. Its fog closes in at 250 m, well past the blocks around the route. It
// draws the scene at three quarters of the resolution (the pixel shaders are most of a frame on
// a software rasteriser) and lets the dynamic resolution go down to half for heavy scenes.
constexpr std::array<QualityPreset, QualitySettings::kLevelCount> kPresets = {{
    {0, 0.5f, 0.5f, 150.0f, 60.0f, 0},
    {0, 0.75f, 0.5f, 200.0f, 80.0f, 0},
    {1024, 0.75f, 0.5f, 250.0f, 90.0f, 0},
    {2048, 1.0f, 1.0f, 600.0f, 200.0f, 4},
    {4096, 1.0f, 1.0f, 1000.0f, 400.0f, 8},
}};

int currentLevel = QualitySettings::kDefaultLevel;

int clampLevel(int level) {
    return std::clamp(level, 0, QualitySettings::kLevelCount - 1);
}

}  // namespace

void QualitySettings::setLevel(int level) {
    currentLevel = clampLevel(level);
}

int QualitySettings::level() {
    return currentLevel;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Ultra"};
    return names;
}

const QualityPreset& QualitySettings::preset(int level) {
    return kPresets[clampLevel(level)];
}

}  // namespace busway
