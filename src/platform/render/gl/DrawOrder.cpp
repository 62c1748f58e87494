/*
 * Draw order is found as a permutation of the drawables' places, kept between calls and sorted
 * again only when it no longer fits.
 */
#include "platform/render/gl/DrawOrder.h"

#include <algorithm>
#include <numeric>

namespace busway {

void DrawOrder::sort(std::vector<Drawable>& drawables) {
    const auto before = [&drawables](std::uint32_t a, std::uint32_t b) {
        if (drawOrderLess(drawables[a], drawables[b])) return true;
        return !drawOrderLess(drawables[b], drawables[a]) && a < b;
    };
    // The size test must come first: places kept from a longer list would index past the end.
    const bool holds = order_.size() == drawables.size() &&
                       std::is_sorted(order_.begin(), order_.end(), before);
    if (!holds) {
        order_.resize(drawables.size());
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), before);
    }
    sorted_.clear();
    sorted_.reserve(drawables.size());
    for (const std::uint32_t at : order_)
        sorted_.push_back(drawables[at]);
    drawables.swap(sorted_);
}

}  // namespace busway
