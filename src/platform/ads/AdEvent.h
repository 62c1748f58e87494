#pragma once

#include <functional>
#include <string>
#include <vector>

namespace busway::ads {

// Reports carry one of these.
struct NoData {};
struct AdError {
    std::string message;
};
struct Reward {
    std::string type;
    double amount = 0.0;
};

// A report of an ad. Listeners are added on the main thread; the SDK raises the report on its
// reporting thread, while the main thread waits for it, so a listener must only log or hand its
// work to the main-thread queue.
template <class Data>
class AdEvent {
  public:
    using Listener = std::function<void(const Data&)>;

    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void raise(const Data& data) const {
        for (const Listener& listener : listeners_)
            listener(data);
    }
    std::size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace busway::ads
