/*
 * Drives float tweens frame by frame and checks the values handed to the setter, when completion
 * is called and what ends a tween early. Most tests start one through the fixture, which records
 * each value and counts completions, then run the engine and compare the record with elapsed time.
 * Getter, setter and callback refer to variables of the test, so the engine must not be stepped
 * once those are gone. Time scale is shared state that a test has to put back.
 */
#include "platform/anim/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/anim/TweenSystem.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Starts a tween and a wait of the same length together and reads the value when the wait ends.
struct SameLength : Script {
    BUSWAY_COMPONENT(SameLength)
    float value = 0.0f;
    // Starts at -1, which the tween never produces, so a wait that did not resume can be told from
    // one that saw 0.
    float seenAfterWait = -1.0f;

    void onStart() override { startSequence(run()); }
    Sequence run() {
        // Started before the wait and with the same length, so both fall due in the same frame.
        // Seeing 100 afterwards means the tween made its last step before the sequence resumed.
        tweenFloat([this] { return value; }, [this](float v) { value = v; }, 100.0f, 1.0f);
        co_await waitSeconds(1.0);
        seenAfterWait = value;
    }
};

class TweenTest : public ::testing::Test {
  protected:
    struct Watched {
        float value = 0.0f;
        std::vector<float> seen;
        int completions = 0;
    };

    // Overwrites options.onComplete to count completions, so a test that needs its own callback
    // calls tweenFloat directly. The lambdas hold w by reference.
    TweenHandle start(Watched& w, float to, float duration, FloatTweenOptions options = {}) {
        options.onComplete = [&w] { ++w.completions; };
        return tweenFloat([&w] { return w.value; },
                          [&w](float v) {
                              w.value = v;
                              w.seen.push_back(v);
                          },
                          to, duration, std::move(options));
    }

    test::TestEngine t;
};

TEST_F(TweenTest, WholeNumberStepsRiseToTheTargetAndCompleteOnce) {
    Watched whole, smooth;
    FloatTweenOptions wholeNumbers;
    wholeNumbers.wholeNumbers = true;
    start(whole, 7.0f, 0.5f, wholeNumbers);
    start(smooth, 7.0f, 0.5f);
    t.run(1.0);

    ASSERT_FALSE(whole.seen.empty());
    for (std::size_t i = 0; i < whole.seen.size(); ++i) {
        EXPECT_EQ(whole.seen[i], std::round(whole.seen[i]));
        if (i > 0) {
            EXPECT_GE(whole.seen[i], whole.seen[i - 1]);
        }
    }
    EXPECT_EQ(whole.seen.back(), 7.0f);
    EXPECT_EQ(whole.completions, 1);
    EXPECT_EQ(smooth.seen.back(), 7.0f);
    // By its second value the smooth tween has covered a small fraction of the way to 7, so it
    // lies between whole numbers. This shows that the rounding in the other tween comes from its
    // option.
    EXPECT_NE(smooth.seen[1], std::round(smooth.seen[1]));
    EXPECT_EQ(smooth.seen.size(), whole.seen.size()) << "one value per frame until the end";
    EXPECT_EQ(t.engine().system<TweenSystem>().runningCount(), 0u);
}

TEST_F(TweenTest, ValuesFollowElapsedTimeAndItEndsInTheFrameItsDurationHasPassed) {
    const double startedAt = Time::time();
    std::vector<std::pair<double, float>> seen;
    double completedAt = -1.0;
    FloatTweenOptions options;
    options.onComplete = [&] { completedAt = Time::time(); };
    tweenFloat([] { return 2.0f; }, [&](float v) { seen.emplace_back(Time::time(), v); }, 4.0f,
               0.25f, options);
    t.run(0.5);

    ASSERT_GT(completedAt, 0.0);
    EXPECT_GE(completedAt - startedAt, 0.25);
    // One frame before completion the elapsed time was still under 0.25, so together with the
    // check above this pins completion to the first frame that reaches the duration.
    EXPECT_LT(completedAt - Time::delta() - startedAt, 0.25);
    for (const auto& [time, value] : seen) {
        // Progress is linear and capped, because the last frame may overshoot: 0.125 s is half of
        // 0.25 and gives 3, while anything past 0.25 gives 4.
        const double progress = std::min((time - startedAt) / 0.25, 1.0);
        EXPECT_NEAR(value, 2.0 + 2.0 * progress, 1e-4) << "at " << time;
    }
    EXPECT_EQ(seen.back().second, 4.0f);
}

TEST_F(TweenTest, AGameTimeTweenStandsStillAtTimeScaleZeroARealTimeOneGoesOn) {
    Time::setScale(0.0f);
    t.frame();
    Watched game, real;
    FloatTweenOptions realTime;
    realTime.realTime = true;
    start(game, 10.0f, 1.0f);
    start(real, 10.0f, 1.0f, realTime);
    // Half of the 1 s duration in real time brings that tween to 5, while the game-time one has
    // had no time at all.
    t.run(0.5);
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 5.0f, 0.01f);
    t.run(0.6);
    EXPECT_EQ(real.completions, 1);
    EXPECT_EQ(game.completions, 0);
    Time::setScale(1.0f);
    // None of the game tween's 1 s was used up at scale zero, so it needs the full duration from
    // here.
    t.run(1.1);
    EXPECT_EQ(game.value, 10.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheNextTweenPhase) {
    Watched w;
    start(w, 3.0f, 0.0f);
    // Starting a tween does not call the setter, even with no duration; the single value arrives
    // in the next frame.
    EXPECT_EQ(w.value, 0.0f);
    t.frame();
    EXPECT_EQ(w.seen, std::vector<float>{3.0f});
    EXPECT_EQ(w.completions, 1);
}

TEST_F(TweenTest, ACancelledTweenStopsWhereItIsWithoutCompleting) {
    Watched w;
    TweenHandle handle = start(w, 10.0f, 1.0f);
    t.run(0.5);
    EXPECT_TRUE(handle.active());
    handle.cancel();
    // Read after cancel(), so a last value set by cancelling would not be noticed here, but one
    // set in a later frame would.
    const float stoppedAt = w.value;
    t.run(1.0);
    EXPECT_FALSE(handle.active());
    EXPECT_EQ(w.value, stoppedAt);
    EXPECT_EQ(w.completions, 0);
    EXPECT_FALSE(TweenHandle().active());
}

TEST_F(TweenTest, AnOwnedTweenDiesWithItsOwner) {
    SceneObject& panel = t.create("Panel");
    Watched w;
    FloatTweenOptions owned;
    owned.owner = &panel;
    TweenHandle handle = start(w, 10.0f, 1.0f, owned);
    t.run(0.2);
    t.engine().destroy(panel);
    // Counted right after destroy() and before another frame, so a value set in the very next
    // frame would already show.
    const std::size_t seen = w.seen.size();
    t.run(1.0);
    EXPECT_EQ(w.seen.size(), seen) << "no value is set once the owner is being destroyed";
    EXPECT_EQ(w.completions, 0);
    EXPECT_FALSE(handle.active());
}

TEST_F(TweenTest, AFaultingSetterStopsTheTweenWithOneLogLine) {
    Ref<SceneObject> gone;
    int calls = 0;
    TweenHandle handle = tweenFloat([] { return 0.0f; },
                                    [&](float) {
                                        // Counted before the empty reference is used, so the
                                        // faulting call itself is included and a retry in a later
                                        // frame would make it 2.
                                        ++calls;
                                        gone->setActive(true);
                                    },
                                    1.0f, 1.0f);
    t.run(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Log::errorCount(), 1u);
    EXPECT_FALSE(handle.active());
}

TEST_F(TweenTest, ATweenAndAWaitOfTheSameLengthEndTogetherTheTweenFirst) {
    auto& script = t.create("Loader").addComponent<SameLength>();
    t.run(2.0);
    EXPECT_EQ(script.seenAfterWait, 100.0f);
}

}  // namespace
}  // namespace busway
