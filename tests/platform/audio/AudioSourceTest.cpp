/*
 * Drives AudioSource through a headless test engine and checks what it asked for by reading the
 * play records kept by the AudioSystem's recorder. The fixture builds each source on an inactive
 * object, so its settings are in place before it goes live. Tests then step frames or run for a
 * time and compare records, playing state, volume and pitch with the expected values. The global
 * pause is static state shared between tests, so the fixture resets it on both sides of each one.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/AssetRegistry.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

const AudioClipRef kClick{"synth/click"};
const AudioClipRef kMusic{"audio/music"};  // not a known file: plays for the default length

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pause flag belongs to the class, not to the engine in `t`, so a value left by an
        // earlier test would otherwise carry over.
        AudioSystem::setPaused(false);
        registerPlaceholderAssets();
    }
    void TearDown() override { AudioSystem::setPaused(false); }

    // A source set up before it goes live, as a scene file would.
    AudioSource& source(const char* name, AudioClipRef clip, bool loop, bool playOnEnable) {
        SceneObject& object = t.create(name);
        // Deactivating first keeps the play-on-enable rule from acting on a half configured
        // component. Turning the object active again at the end is what starts a source whose
        // playOnEnable is set, after clip and loop are known.
        object.setActive(false);
        auto& s = object.addComponent<AudioSource>();
        s.setClip(std::move(clip));
        s.setLoop(loop);
        s.setPlayOnEnable(playOnEnable);
        object.setActive(true);
        return s;
    }
    const std::vector<AudioPlayRecord>& records() {
        return t.engine().system<AudioSystem>().recorder()->records();
    }

    test::TestEngine t;
};

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayingClipEachOneRecorded) {
    AudioSource& s = source("Radio", kMusic, true, false);
    s.setVolume(0.8f);
    t.frame();
    s.play();
    s.playOneShot(kClick);
    s.playOneShot(kClick, 0.5f);

    ASSERT_EQ(records().size(), 3u);
    const AudioPlayRecord& main = records()[0];
    EXPECT_EQ(main.frame, t.engine().clock().frameCount);
    EXPECT_EQ(main.objectName, "Radio");
    EXPECT_EQ(main.clip, "audio/music");
    EXPECT_FALSE(main.oneShot);
    EXPECT_TRUE(main.loop);
    EXPECT_FLOAT_EQ(main.volume, 0.8f);
    for (int i : {1, 2}) {
        EXPECT_TRUE(records()[i].oneShot);
        EXPECT_FALSE(records()[i].loop);
        EXPECT_EQ(records()[i].clip, "synth/click");
    }
    EXPECT_FLOAT_EQ(records()[1].volume, 0.8f);
    // The one-shot's own scale multiplies the source volume: 0.8 * 0.5 = 0.4. The one-shot before
    // it had no scale and stays at 0.8.
    EXPECT_FLOAT_EQ(records()[2].volume, 0.4f);
    EXPECT_TRUE(s.isPlaying()) << "one-shots leave the looping clip playing";
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenLiveAndDisablingStops) {
    AudioSource& s = source("Dance", kMusic, true, true);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_TRUE(s.isPlaying());

    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // The object goes inactive before the component is enabled again, which separates the two
    // conditions: an enabled component on an inactive object must add no record, and the second
    // record comes only with setActive(true).
    s.object().setActive(false);
    s.setEnabled(true);
    EXPECT_EQ(records().size(), 1u) << "its object is inactive, so it is not live yet";
    s.object().setActive(true);
    EXPECT_EQ(records().size(), 2u);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AClipStopsPlayingOnceItsLengthHasPassedUnlessItLoops) {
    AudioSource& once = source("Once", kClick, false, false);
    AudioSource& looped = source("Looped", kClick, true, false);
    once.play();
    looped.play();
    const float length = AssetRegistry::global().proceduralClip("synth/click")->duration();

    int frames = 0;
    // Counts the frames until the clip ends; the cap of 100 keeps a clip that never ends from
    // hanging the test. The two checks after it pin the end to the first frame at which the
    // elapsed time reaches the length: n frames cover it, n - 1 do not.
    while (once.isPlaying() && frames < 100) {
        t.frame();
        ++frames;
    }
    EXPECT_GE(frames * test::TestEngine::kFrame, length);
    EXPECT_LT((frames - 1) * test::TestEngine::kFrame, length);
    t.run(1.0);
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioSourceTest, PitchIsHeldInRangeGoesWithEachPlayAndShortensAClip) {
    AudioSource& s = source("Engine", kClick, false, false);
    struct Row {
        float set, kept;
    };
    // The rows cover a pitch kept as given, one above the range, one below it, and NaN, which
    // falls back to 1 because it cannot be ordered against the limits.
    for (const Row row : {Row{2.0f, 2.0f}, Row{10.0f, Mixer::kMaxPitch},
                          Row{0.0f, Mixer::kMinPitch}, Row{std::nanf(""), 1.0f}}) {
        s.setPitch(row.set);
        EXPECT_FLOAT_EQ(s.pitch(), row.kept) << row.set;
    }

    s.setPitch(2.0f);
    s.play();
    s.playOneShot(kClick);
    ASSERT_EQ(records().size(), 2u);
    EXPECT_FLOAT_EQ(records()[0].pitch, 2.0f);
    EXPECT_FLOAT_EQ(records()[1].pitch, 1.0f) << "one-shots are not pitched";

    // At pitch 2 the clip runs through twice as fast, so the same first-frame check as for an
    // unpitched clip is made against half the duration.
    const float halfLength = AssetRegistry::global().proceduralClip("synth/click")->duration() / 2;
    int frames = 0;
    while (s.isPlaying() && frames < 100) {
        t.frame();
        ++frames;
    }
    EXPECT_GE(frames * test::TestEngine::kFrame, halfLength);
    EXPECT_LT((frames - 1) * test::TestEngine::kFrame, halfLength);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsPlaybackAndMarksPlaysAskedForMeanwhile) {
    AudioSource& s = source("Click", kClick, false, false);
    s.play();
    AudioSystem::setPaused(true);
    EXPECT_TRUE(t.engine().system<AudioSystem>().recorder()->paused());
    // The pause starts before any frame has run, so the whole click is still to come. A second is
    // more than its length, as the 0.1 s run after the resume is enough to finish it; a longer
    // placeholder click would break that last check.
    t.run(1.0);
    EXPECT_TRUE(s.isPlaying()) << "a paused clip does not run down";
    s.playOneShot(kClick);

    AudioSystem::setPaused(false);
    EXPECT_FALSE(t.engine().system<AudioSystem>().recorder()->paused());
    ASSERT_EQ(records().size(), 2u);
    EXPECT_FALSE(records()[0].paused);
    EXPECT_TRUE(records()[1].paused);
    t.run(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, APauseSetBeforeTheSystemExistsHoldsTheNewBackend) {
    AudioSystem::setPaused(true);
    // The flag was set through the class alone, so the recorder can only be paused if the system
    // hands the current flag to its backend.
    EXPECT_TRUE(t.engine().system<AudioSystem>().recorder()->paused());
}

TEST_F(AudioSourceTest, MuteSilencesVolumeIsClampedAndDisabledSourcesIgnorePlay) {
    AudioSource& s = source("Horn", kClick, false, false);
    s.setVolume(3.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    s.setMute(true);
    s.play();
    ASSERT_EQ(records().size(), 1u);
    // A muted play is still recorded, with volume 0, so muting does not suppress the request
    // itself.
    EXPECT_FLOAT_EQ(records()[0].volume, 0.0f);

    s.setEnabled(false);
    const std::size_t linesBefore = Log::lines().size();
    s.play();
    s.playOneShot(kClick);
    EXPECT_EQ(records().size(), 1u);
    // Each of the two ignored calls, play and playOneShot, writes one log line and adds no record.
    EXPECT_EQ(Log::lines().size(), linesBefore + 2);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace busway
