/*
 * Checks when sequences and delayed calls resume, using a component that counts its own progress.
 * Each test builds an engine, adds a Waiter, starts its coroutines or calls by name or by value,
 * and then steps time in frames. The game clock follows Time's scale and the real clock does not,
 * which is what tells the two waits apart. The later tests cover cancelling, destruction during a
 * wait and names that were not registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Kept outside Waiter, because the component is already freed when this is read.
bool resumedAfterDestroy = false;

// Counts how far its sequences and delayed calls got.
struct Waiter : Script {
    BUSWAY_COMPONENT(Waiter)
    int gameSteps = 0;
    int realSteps = 0;
    int invoked = 0;

    void Tick() { ++invoked; }

    Sequence gameWait() {
        co_await waitSeconds(1.0);
        ++gameSteps;
    }
    Sequence realWait() {
        co_await waitRealSeconds(1.0);
        ++realSteps;
    }
    Sequence destroySelfThenWait() {
        // Destroying its own object takes effect at the end of the frame, so the coroutine can
        // still run on to its wait. Nothing after that wait may run.
        Engine::current().destroy(object());
        co_await nextFrame();
        resumedAfterDestroy = true;
    }
    Sequence untilInvoked() {
        // The condition reads through this, so it must not be checked after the component is gone.
        co_await waitUntil([this] { return invoked >= 2; });
        ++gameSteps;
    }

    // Names reach just what is listed here. The other sequences have to be started by passing the
    // Sequence itself.
    static void describe(Describe<Waiter>& d) {
        d.method("Tick", &Waiter::Tick);
        d.sequence("gameWait", &Waiter::gameWait);
    }
};

TEST(Sequences, GameWaitsAndDelayedCallsStandStillAtScaleZeroRealWaitsGoOn) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    t.frame();
    w.startSequence("gameWait");
    w.startSequence(w.realWait());
    w.invoke("Tick", 0.5f);
    // Set before any further frame, so neither the game wait nor the delayed call gains time,
    // while two real seconds outlast the real wait.
    Time::setScale(0.0f);
    t.run(2.0);
    EXPECT_EQ(w.gameSteps, 0);
    EXPECT_EQ(w.invoked, 0);
    EXPECT_EQ(w.realSteps, 1);
    EXPECT_EQ(Time::delta(), 0.0f);

    Time::setScale(1.0f);
    // Half a game second makes the call due; the one-second wait needs the other half.
    t.run(0.5);
    EXPECT_EQ(w.invoked, 1);
    EXPECT_EQ(w.gameSteps, 0);
    t.run(0.5);
    EXPECT_EQ(w.gameSteps, 1);
}

TEST(Sequences, AOneSecondWaitResumesOnTheFrameItsClockReachesOneSecond) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    t.frame();
    w.startSequence(w.gameWait());
    // A frame is 1/60 s, so 59 frames reach about 0.983 s and the sixtieth completes the second.
    t.frames(59);
    EXPECT_EQ(w.gameSteps, 0);
    t.frame();
    EXPECT_EQ(w.gameSteps, 1);
}

TEST(Sequences, ScaleChangeTakesEffectFromTheNextFrame) {
    test::TestEngine t;
    t.frame();
    Time::setScale(0.5f);
    // The current frame keeps its delta of 1/60; the next one gets half of that.
    EXPECT_FLOAT_EQ(Time::delta(), 1.0f / 60.0f);
    t.frame();
    EXPECT_FLOAT_EQ(Time::delta(), 0.5f / 60.0f);
}

TEST(Sequences, RepeatingCallsKeepTheirRateUntilCancelled) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    t.frame();
    w.invokeRepeating("Tick", 0.0f, 0.5f);
    t.run(1.2);  // at 0, 0.5 and 1.0
    EXPECT_EQ(w.invoked, 3);
    EXPECT_TRUE(w.isInvoking("Tick"));
    w.cancelInvoke("Tick");
    t.run(1.0);
    EXPECT_EQ(w.invoked, 3);
    EXPECT_FALSE(w.isInvoking("Tick"));
}

TEST(Sequences, WaitUntilChecksItsConditionAtEverySequencePoint) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    t.frame();
    w.startSequence(w.untilInvoked());
    // Calls fall near 0.1 and 0.2 s, so one has happened by 0.15 s and two by 0.25 s, which meets
    // the condition.
    w.invokeRepeating("Tick", 0.1f, 0.1f);
    t.run(0.15);
    EXPECT_EQ(w.gameSteps, 0);
    t.run(0.1);
    EXPECT_EQ(w.gameSteps, 1);
}

TEST(Sequences, ASequenceWhoseObjectIsDestroyedNeverResumes) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    // Tells whether the component is still alive; w itself must not be used after the frame that
    // frees it.
    Ref<Waiter> handle(&w);
    resumedAfterDestroy = false;
    t.frame();
    w.startSequence(w.destroySelfThenWait());
    w.startSequence(w.gameWait());
    w.invoke("Tick", 0.0f);
    // The pending Tick call is not counted as a sequence.
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 2u);
    // The object is freed at the end of this frame; its frames are destroyed, never resumed
    // (AddressSanitizer would catch a resume into freed memory).
    t.frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(t.engine().scheduler().sequenceCount(), 0u);
    // Runs past the one-second wait, so a sequence left behind would have come due.
    t.run(2.0);
    EXPECT_FALSE(resumedAfterDestroy);
}

TEST(Sequences, UnknownSequenceOrMethodNamesAreLoggedNotCrashes) {
    test::TestEngine t;
    auto& w = t.create("W").addComponent<Waiter>();
    t.frame();
    w.startSequence("nope");
    w.invoke("Missing", 0.0f);
    t.frame();
    EXPECT_TRUE(Log::contains("startSequence: Waiter has no sequence \"nope\""));
    EXPECT_TRUE(Log::contains("invoke: Waiter has no method \"Missing\" without arguments"));
}

}  // namespace
}  // namespace busway
