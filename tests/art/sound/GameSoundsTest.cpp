/*
 * Checks the synthesised clips that registerGameSounds puts into the global registry. One table
 * holds each clip's name, its allowed length and whether it loops, and the tests walk it to check
 * loudness, length and how the clip begins and ends. Another test registers the sounds a second
 * time and expects the same clip object.
 */
#include "art/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

struct Expected {
    std::string name;
    float minSeconds, maxSeconds;
    bool loops;
};

// The order matters as well as the names: the list is compared as a whole with gameSoundNames(),
// so a new sound needs its row at the matching place.
const std::vector<Expected> kExpected = {
    {"synth/settings_click", 0.03f, 0.15f, false},
    {"synth/level_complete", 1.4f, 1.6f, false},
    {"synth/level_failed", 1.1f, 1.3f, false},
    {"synth/chime", 0.6f, 0.8f, false},
    {"synth/engine", 0.95f, 1.05f, true},
    {"synth/nitro", 0.5f, 4.0f, true},
    {"synth/siren", 0.5f, 4.0f, true},
    {"synth/door", 0.3f, 2.0f, false},
    {"synth/horn", 0.3f, 2.0f, false},
    {"synth/music_menu", 8.0f, 16.0f, true},
    {"synth/music_level", 8.0f, 16.0f, true},
};

// Returns the registry's own object, not a copy, which lets a test compare addresses to see
// whether a clip was replaced.
const ClipData& clip(const std::string& name) {
    const ClipData* data = AssetRegistry::global().proceduralClip(name);
    if (!data) throw std::runtime_error("no clip " + name);
    return *data;
}

class GameSoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registerPlaceholderAssets();
        registerGameSounds();
    }
};

TEST_F(GameSoundsTest, EveryClipIsRegisteredAudibleInRangeAndOfItsLength) {
    std::vector<std::string> names;
    for (const Expected& e : kExpected)
        names.push_back(e.name);
    EXPECT_EQ(gameSoundNames(), names);
    EXPECT_TRUE(AssetRegistry::global().proceduralClip("synth/click")) << "the placeholder stays";

    for (const Expected& e : kExpected) {
        const ClipData& c = clip(e.name);
        EXPECT_GE(c.duration(), e.minSeconds) << e.name;
        EXPECT_LE(c.duration(), e.maxSeconds) << e.name;
        float peak = 0.0f;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            peak = std::max(peak, std::fabs(c.sample(i)));
        EXPECT_LE(peak, 1.0f) << e.name;
        EXPECT_GT(peak, 0.2f) << e.name << " is audible";
    }
}

TEST_F(GameSoundsTest, RegisteringAgainKeepsTheClipsAlreadyMade) {
    const ClipData* engine = &clip("synth/engine");
    registerGameSounds();
    EXPECT_EQ(&clip("synth/engine"), engine) << "a sound may be playing from it";
}

// A loop's last sample leads into its first as smoothly as any two neighbours inside it: the
// step and the change of slope across the seam are no larger than the largest within the clip;
// and it sits on zero, so starting or stopping it does not thump. A clip played once starts and
// ends at silence, so it never clicks.
TEST_F(GameSoundsTest, LoopsHaveNoSeamAndSingleClipsStartAndEndSilent) {
    for (const Expected& e : kExpected) {
        const ClipData& c = clip(e.name);
        std::vector<float> s;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            s.push_back(c.sample(i));
        // The seam checks read s[1] and s[n - 2], and the loop over inner samples needs neighbours
        // on both sides.
        ASSERT_GT(s.size(), 3u) << e.name;
        const std::size_t n = s.size();
        if (!e.loops) {
            EXPECT_LT(std::fabs(s.front()), 1e-3f) << e.name;
            EXPECT_LT(std::fabs(s.back()), 1e-3f) << e.name;
            continue;
        }
        double sum = 0.0;
        for (float v : s)
            sum += v;
        // The mean is the clip's constant offset, which has to stay close to zero.
        EXPECT_LT(std::fabs(sum / n), 0.005) << e.name;
        float step = 0.0f, bend = 0.0f;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            step = std::max(step, std::fabs(s[i + 1] - s[i]));
            // The second difference measures how sharply the curve turns: 0, 1, 2 gives 0, while
            // 0, 1, 3 gives 1.
            bend = std::max(bend, std::fabs(s[i + 1] - 2.0f * s[i] + s[i - 1]));
        }
        EXPECT_LE(std::fabs(s[0] - s[n - 1]), step) << e.name;
        // The seam is bent at two places, so both are checked: here around the last sample, whose
        // right neighbour is s[0], and next around the first, whose left neighbour is s[n - 1].
        EXPECT_LE(std::fabs(s[0] - 2.0f * s[n - 1] + s[n - 2]), bend) << e.name;
        EXPECT_LE(std::fabs(s[1] - 2.0f * s[0] + s[n - 1]), bend) << e.name;
    }
}

}  // namespace
}  // namespace busway
