/*
 * Hands a batch of calls to a worker thread and blocks the caller until they have run. run sets
 * pending_ and wakes loop, which clears it after the last call; both touch it under the one mutex.
 */
#include "platform/ads/ReportingThread.h"

#include "platform/ads/RunLogged.h"

namespace busway::ads {

// thread_ is declared last, so the mutex, conditions and flags exist before loop uses them.
ReportingThread::ReportingThread() : thread_([this] { loop(); }) {}

ReportingThread::~ReportingThread() {
    {
        // Set under the mutex, so loop cannot miss it between testing its condition and going to
        // sleep.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ReportingThread::run(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    batch_ = std::move(batch);
    pending_ = true;
    wake_.notify_one();
    finished_.wait(lock, [this] { return !pending_; });
}

void ReportingThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || quit_; });
        if (quit_) return;
        std::vector<std::function<void()>> batch = std::move(batch_);
        batch_.clear();
        lock.unlock();
        for (const auto& report : batch)
            runLogged(report, "a report listener");
        // What the reports held goes here, before the main thread carries on.
        batch.clear();
        lock.lock();
        pending_ = false;
        finished_.notify_one();
    }
}

}  // namespace busway::ads
