// The SDK's threads: the lockstep reporting thread and the main-thread queue. The suites here
// are named AdsReportingThread* so a ThreadSanitizer run can pick them out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/ads/ReportingThread.h"
#include "tests/support/TestEngine.h"

namespace busway::ads {
namespace {

// The numbers show the order and the thread ids show where each task ran. The vectors need no lock
// because the calling thread is blocked until the batch is done.
TEST(AdsReportingThread, RunsABatchInOrderOffTheMainThreadAndReturnsWhenItIsDone) {
    ReportingThread reporting;
    std::vector<int> heard;
    std::vector<std::thread::id> threads;
    std::vector<std::function<void()>> batch;
    for (int i = 0; i < 5; ++i)
        batch.push_back([&, i] {
            // The index is captured by value, since the tasks run after the loop has ended.
            heard.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    reporting.run(std::move(batch));
    // Read without a lock: run() returning is the hand-back.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4}));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_FALSE(reporting.isCurrent());

    // A task sees itself on the reporting thread, recorded as 9, while the same question asked
    // outside a batch is answered with false.
    reporting.run({[&] { heard.push_back(reporting.isCurrent() ? 9 : -1); }});
    EXPECT_EQ(heard.back(), 9);
}

// The failing task comes first, so the flag can be set only if the exception is caught for each
// task and not for the batch as a whole.
TEST(AdsReportingThread, AFailingListenerIsLoggedAndTheRestOfTheBatchStillRuns) {
    test::TestEngine t;
    ReportingThread reporting;
    bool after = false;
    reporting.run({[] { throw std::runtime_error("broken listener"); }, [&] { after = true; }});
    EXPECT_TRUE(after);
    EXPECT_TRUE(Log::contains("Ads: a report listener failed: broken listener"));
}

TEST(AdsReportingThreadQueue,
     ActionsFromTheReportingThreadRunOnTheMainThreadAtTheNextDrainInOrder) {
    ReportingThread reporting;
    MainThreadQueue queue;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    // Three actions are queued from the reporting thread. The first queues a fourth while it is
    // being drained, so the first drain gives 0, 1, 2 and leaves one waiting, and the second drain
    // adds 10.
    reporting.run({[&] {
        for (int i = 0; i < 3; ++i)
            queue.enqueue([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
                // Queued while draining: waits for the drain after.
                if (i == 0) queue.enqueue([&] { ran.push_back(10); });
            });
    }});
    EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Leaving late arrivals for the next drain also means that an action which keeps queuing
    // itself cannot hold up a frame forever.
    EXPECT_EQ(queue.size(), 1u);
    queue.drain();
    EXPECT_EQ(ran.back(), 10);
}

// Reports of real loads: heard on the reporting thread, handled by queued actions in a later
// frame, in the order they were reported.
TEST(AdsReportingThreadSdk, ReportsReachQueuedActionsInALaterFrameInOrder) {
    test::TestEngine t;
    AdsSystem& sdk = AdsSystem::current();
    sdk.config().latency = 0.1;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> handled;
    std::vector<bool> heardOffMain;
    std::vector<std::int64_t> reportFrames;
    // Each report takes two hops: the listener notes its thread and the current frame, then queues
    // an action that notes the name and how many frames have passed since.
    auto listen = [&](FullScreenAd& ad, const std::string& name) {
        ad.onAdLoaded().subscribe([&, name](const NoData&) {
            heardOffMain.push_back(std::this_thread::get_id() != main);
            const std::int64_t reportedIn = t.engine().clock().frameCount;
            // The name and frame number are copied because the listener has returned by the time
            // the action runs; the vectors are captured by reference and outlive both.
            sdk.mainThread().enqueue([&, name, reportedIn] {
                handled.push_back(name);
                reportFrames.push_back(t.engine().clock().frameCount - reportedIn);
            });
        });
    };
    InterstitialAd first("unit/first");
    RewardedAd second("unit/second");
    InterstitialAd third("unit/third");
    listen(first, "first");
    listen(second, "second");
    listen(third, "third");
    first.loadAd({});
    second.loadAd({});
    t.frame();
    // Requested a frame after the other two, so its report comes due later and the expected order
    // is settled.
    third.loadAd({});
    t.run(0.5);
    EXPECT_EQ(handled, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(heardOffMain, (std::vector<bool>{true, true, true}));
    // A difference of 0 would mean that the action ran in the frame of its report.
    for (std::int64_t later : reportFrames)
        EXPECT_GE(later, 1) << "handled in a frame after the report";
}

}  // namespace
}  // namespace busway::ads
