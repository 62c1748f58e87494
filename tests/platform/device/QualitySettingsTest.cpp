/*
 * Checks the table of quality presets and the process-wide level that picks one of them. A level
 * outside the table is clamped when it is set, so the current preset always exists.
 */
#include "platform/device/QualitySettings.h"

#include <gtest/gtest.h>

namespace busway {
namespace {

TEST(QualitySettingsTest, LevelsAreClampedToTheFivePresets) {
    struct Case {
        int asked;
        int level;
    };
    for (const Case& c :
         {Case{-3, 0}, Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{5, 4}, Case{99, 4}}) {
        QualitySettings::setLevel(c.asked);
        EXPECT_EQ(QualitySettings::level(), c.level) << c.asked;
        // Compares addresses: current() has to refer to the preset itself, not to an equal copy.
        EXPECT_EQ(&QualitySettings::current(), &QualitySettings::preset(c.level));
    }
    // The level outlives this test, so it is put back for those that run after it.
    QualitySettings::setLevel(QualitySettings::kDefaultLevel);
}

TEST(QualitySettingsTest, HigherLevelsNeverDrawLess) {
    ASSERT_EQ(QualitySettings::names().size(),
              static_cast<std::size_t>(QualitySettings::kLevelCount));
    EXPECT_EQ(QualitySettings::preset(0).shadowMapSize, 0) << "the lowest preset has no shadows";
    for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
        const QualityPreset& lower = QualitySettings::preset(level - 1);
        const QualityPreset& higher = QualitySettings::preset(level);
        EXPECT_GE(higher.shadowMapSize, lower.shadowMapSize);
        EXPECT_GE(higher.resolutionScale, lower.resolutionScale);
        // Draw distance must grow with each level, while the other values may be equal between
        // neighbours.
        EXPECT_GT(higher.drawDistance, lower.drawDistance);
        EXPECT_GE(higher.msaa, lower.msaa);
    }
}

}  // namespace
}  // namespace busway
