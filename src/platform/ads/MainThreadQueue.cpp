/*
 * Collects actions under a mutex and runs them in batches.
 */
#include "platform/ads/MainThreadQueue.h"

#include "platform/ads/RunLogged.h"

namespace busway::ads {

void MainThreadQueue::enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out lets the actions run unlocked, so an action may call enqueue without
        // locking a mutex its own thread already holds.
        due.swap(actions_);
    }
    for (const auto& action : due)
        runLogged(action, "a main-thread action");
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace busway::ads
