#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace busway::ads {

// The SDK's own thread, on which listeners hear its reports. It runs only when the main thread
// hands it a batch and waits for it to finish (lockstep), so reports arrive in the same order and
// the same frame on every run, while listeners still really run off the main thread.
class ReportingThread {
  public:
    ReportingThread();
    ~ReportingThread();
    ReportingThread(const ReportingThread&) = delete;
    ReportingThread& operator=(const ReportingThread&) = delete;

    // Runs the calls in order on the reporting thread; returns once the last one has run.
    void run(std::vector<std::function<void()>> batch);
    // True on the reporting thread itself.
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::function<void()>> batch_;
    bool pending_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace busway::ads
