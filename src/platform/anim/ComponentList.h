#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

namespace busway {

// The live components a system drives, in registration order. Components may join or leave
// while the list is being visited: those that join wait for the next visit, those that leave are
// skipped.
template <class T>
class ComponentList {
  public:
    void add(T& component) { items_.emplace_back(&component); }
    void remove(T& component) {
        for (Ref<T>& item : items_)
            if (item.get() == &component) item = nullptr;
    }

    template <class F>
    void forEachLive(F&& visit) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            T* component = items_[i].get();
            if (component && component->isLive()) visit(*component);
        }
        std::erase_if(items_, [](const Ref<T>& item) { return !item; });
    }

    std::size_t size() const { return items_.size(); }

  private:
    std::vector<Ref<T>> items_;
};

}  // namespace busway
