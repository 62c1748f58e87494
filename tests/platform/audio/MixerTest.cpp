/*
 * Checks the Mixer's arithmetic without an audio device: clips are built from short lists of
 * samples, started on numbered voices and mixed on demand. The helpers mix a given number of
 * frames or mix until nothing sounds, and the tests compare the output with hand-computed levels.
 * Because a voice's position and gain advance only as frames are mixed, the order of mix calls and
 * changes in each test is part of what it checks.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace busway {
namespace {

// A low rate keeps the sums easy: one frame is one millisecond, and a clip made at this rate moves
// on one sample per frame at pitch 1.
constexpr int kRate = 1000;

// Clips hold 16-bit samples: what they play is within a step of each of them, two for a mix.
constexpr float kTolerance = 2.0f / ClipData::kFullScale;

ClipData clipOf(const std::vector<float>& samples, int rate = kRate) {
    return ClipData::fromFloats(samples, rate);
}

// The left channel of `frames` mixed frames; the right one must match it (sources are mono).
std::vector<float> mixLeft(Mixer& mixer, int frames) {
    // Output is interleaved left, right, so the buffer needs two floats per frame.
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    mixer.mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left[i] = stereo[2 * i];
    }
    return left;
}

// Frames mixed until nothing sounds (at most `limit`).
int framesUntilSilent(Mixer& mixer, int limit) {
    int frames = 0;
    while (mixer.sounding() > 0 && frames < limit) {
        // Mixing a single frame at a time makes the count exact; larger blocks would round the end
        // of a clip up to a block.
        mixLeft(mixer, 1);
        ++frames;
    }
    return frames;
}

TEST(MixerTest, ALoopingClipWrapsIntoItsFirstSampleWithoutAGap) {
    const ClipData ramp = clipOf({0.1f, 0.2f, 0.3f, 0.4f});
    struct Row {
        float pitch;
        std::vector<float> expected;
    };
    // Positions between samples are interpolated, also across the seam. At pitch 0.5, frame 7 is
    // at position 3.5, halfway from the last sample 0.4 to the first 0.1, giving 0.25. At pitch
    // 1.5, frame 3 is at 4.5, which wraps to 0.5 and gives 0.15.
    for (const Row& row : {Row{1.0f, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f}},
                           Row{0.5f, {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.25f, 0.1f}},
                           Row{1.5f, {0.1f, 0.25f, 0.4f, 0.15f, 0.3f, 0.25f, 0.2f}}}) {
        Mixer mixer(kRate);
        mixer.play(1, &ramp, true, 1.0f, row.pitch);
        const std::vector<float> out = mixLeft(mixer, static_cast<int>(row.expected.size()));
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], row.expected[i], kTolerance)
                << "pitch " << row.pitch << ", frame " << i;
        EXPECT_EQ(mixer.sounding(), 1);
    }
}

TEST(MixerTest, PitchAndTheClipsOwnRateSetHowManyFramesAClipLasts) {
    struct Row {
        int clipRate;
        float pitch;
        int frames;
    };
    // The frames are 100 samples * (mixer rate / clip rate) / pitch. A clip at half the rate lasts
    // 200 frames, and one at twice the rate with pitch 2 lasts 25. The last row also gives 25,
    // which means a pitch of 100 is held to 4.
    for (const Row row : {Row{kRate, 1.0f, 100}, Row{kRate, 2.0f, 50}, Row{kRate, 0.5f, 200},
                          Row{kRate / 2, 1.0f, 200}, Row{kRate * 2, 2.0f, 25},
                          Row{kRate, 100.0f, 25}}) {  // pitch is held to Mixer::kMaxPitch
        const ClipData clip = clipOf(std::vector<float>(100, 0.25f), row.clipRate);
        Mixer mixer(kRate);
        mixer.play(7, &clip, false, 1.0f, row.pitch);
        EXPECT_EQ(framesUntilSilent(mixer, 1000), row.frames)
            << "clip at " << row.clipRate << " Hz, pitch " << row.pitch;
    }
}

TEST(MixerTest, PitchChangesWhileAVoicePlays) {
    const ClipData clip = clipOf(std::vector<float>(100, 0.25f));
    Mixer mixer(kRate);
    mixer.play(3, &clip, false, 1.0f, 1.0f);
    mixLeft(mixer, 40);
    // The new pitch applies from the current position: 40 samples are gone, and the other 60 at
    // two per frame take 30 frames.
    mixer.setPitch(3, 2.0f);
    EXPECT_EQ(framesUntilSilent(mixer, 1000), 30) << "the last 60 samples at twice the rate";
}

TEST(MixerTest, GainScalesEachVoiceAndVoicesAdd) {
    const ClipData level = clipOf(std::vector<float>(50, 0.4f));
    Mixer mixer(kRate);
    mixer.play(1, &level, true, 0.5f, 1.0f);
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 0.2f, kTolerance) << "a voice starts at its gain";
    mixer.play(2, &level, true, 0.25f, 1.0f);
    // The voices sum as 0.4 * 0.5 + 0.4 * 0.25 = 0.3. The second voice is at full gain in its very
    // first frame, so starting a voice does not glide.
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 0.3f, kTolerance);

    // A change glides over a few milliseconds instead of stepping, then holds.
    mixer.setGain(1, 0.0f);
    // A tenth of a second is long enough for the glide to end. A gain that stepped would drop the
    // first frame to 0.1 at once, which the bound of 0.15 catches; the end level of 0.1 is voice 2
    // alone.
    const std::vector<float> glide = mixLeft(mixer, kRate / 10);
    EXPECT_GT(glide.front(), 0.15f);
    for (std::size_t i = 1; i < glide.size(); ++i)
        EXPECT_LE(glide[i], glide[i - 1] + 1e-6f) << "frame " << i;
    EXPECT_NEAR(glide.back(), 0.1f, kTolerance);

    mixer.setGain(2, 7.0f);  // held to 1
    // Voice 1 is at gain 0 by now, so the level is voice 2 at the limit: 0.4 * 1. An unheld gain
    // of 7 would come out far louder.
    EXPECT_NEAR(mixLeft(mixer, kRate / 10).back(), 0.4f, kTolerance);
}

TEST(MixerTest, PauseOutputsSilenceAndResumesWhereItWas) {
    const ClipData ramp = clipOf({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    Mixer mixer(kRate);
    mixer.play(1, &ramp, false, 1.0f, 1.0f);
    mixLeft(mixer, 3);

    mixer.setPaused(true);
    // Twenty frames are more than the seven samples of the clip, so a voice that moved on during
    // the pause would have ended. It must instead resume at the fourth sample, 0.3, as three were
    // played before.
    for (float sample : mixLeft(mixer, 20))
        EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(mixer.sounding(), 1);

    mixer.setPaused(false);
    const std::vector<float> resumed = mixLeft(mixer, 2);
    EXPECT_NEAR(resumed[0], 0.3f, kTolerance);
    EXPECT_NEAR(resumed[1], 0.4f, kTolerance);
}

TEST(MixerTest, OneShotsLayerOverTheirVoiceAndEndByThemselves) {
    const ClipData hum = clipOf(std::vector<float>(10, 0.2f));
    const ClipData tick = clipOf({0.3f, 0.3f, 0.3f});
    Mixer mixer(kRate);
    mixer.play(1, &hum, true, 1.0f, 1.0f);
    mixer.setPitch(1, 2.0f);
    mixer.oneShot(1, &tick, 1.0f);
    mixer.oneShot(2, &tick, 0.5f);  // a voice that plays no clip of its own
    EXPECT_EQ(mixer.sounding(), 3);

    const std::vector<float> out = mixLeft(mixer, 6);
    // The sum is 0.2 + 0.3 + 0.3 * 0.5 = 0.65. Voice 1 runs at pitch 2, and a tick that took over
    // this pitch would end after two frames, so frame 2 is the one that tells the difference.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i], 0.65f, kTolerance) << "one-shots keep pitch 1: frame " << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_NEAR(out[i], 0.2f, kTolerance) << "frame " << i;
    EXPECT_EQ(mixer.sounding(), 1);
}

TEST(MixerTest, StopSilencesAVoiceAndItsOneShotsOnly) {
    const ClipData hum = clipOf(std::vector<float>(10, 0.2f));
    Mixer mixer(kRate);
    mixer.play(1, &hum, true, 1.0f, 1.0f);
    mixer.oneShot(1, &hum, 1.0f);
    mixer.play(2, &hum, true, 0.5f, 1.0f);
    // Voice 1 carries both a loop and a one-shot, and both must go. What is left is voice 2 at 0.2
    // * 0.5 = 0.1.
    mixer.stop(1);
    EXPECT_EQ(mixer.sounding(), 1);
    EXPECT_NEAR(mixLeft(mixer, 1)[0], 0.1f, kTolerance);

    mixer.play(2, nullptr, true, 1.0f, 1.0f);  // a clip without data clears the voice
    EXPECT_EQ(mixer.sounding(), 0);
}

TEST(MixerTest, TheLimiterKeepsEveryMixInsideTheUnitRange) {
    const ClipData loud = clipOf(std::vector<float>(10, 0.9f));
    const ClipData loudNegative = clipOf(std::vector<float>(10, -0.9f));
    for (const ClipData* clip : {&loud, &loudNegative}) {
        Mixer mixer(kRate);
        // Twelve voices at 0.9 add up to 10.8 in either direction, far outside the unit range, so
        // the limiter has to act on each sample.
        for (AudioVoice v = 1; v <= 12; ++v)
            mixer.play(v, clip, true, 1.0f, 1.0f);
        for (float sample : mixLeft(mixer, 10)) {
            EXPECT_LE(std::fabs(sample), 1.0f);
            EXPECT_GT(std::fabs(sample), 0.95f) << "loud stays loud";
        }
    }

    EXPECT_EQ(softLimit(0.5f), 0.5f) << "quiet mixes pass untouched";
    EXPECT_EQ(softLimit(-0.8f), -0.8f);
    EXPECT_EQ(softLimit(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // The sweep checks that the curve never falls, so a louder mix cannot come out quieter,
    // including where the untouched range meets the limited one.
    float previous = softLimit(-50.0f);
    for (float x = -50.0f; x <= 50.0f; x += 0.01f) {
        const float y = softLimit(x);
        ASSERT_LE(std::fabs(y), 1.0f) << x;
        ASSERT_GE(y, previous) << "rising everywhere: " << x;
        previous = y;
    }
}

}  // namespace
}  // namespace busway
