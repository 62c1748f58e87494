#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace busway::ads {

// Actions handed over from any thread, run on the main thread in the order they came, at the
// drain of a later frame. An action queued while a drain runs waits for the next one.
class MainThreadQueue {
  public:
    void enqueue(std::function<void()> action);
    // Main thread: runs what was queued before this call. A failing action is logged and the
    // rest still run.
    void drain();
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace busway::ads
