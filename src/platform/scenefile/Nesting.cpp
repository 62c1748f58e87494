/*
 * Measures where an object sits in its tree: parent links are followed upward for depth, children
 * downward for height, and nothing is changed.
 */
#include "platform/scenefile/Nesting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"

namespace busway {

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.parent(); at; at = at->parent())
        ++depth;
    return depth;
}

int heightOf(const Transform& transform) {
    // Without recursion: the tree may be exactly what is too deep for it.
    int height = 0;
    // Each entry carries its depth below the start, so the largest depth popped is the height,
    // whatever the order of the visits.
    std::vector<std::pair<const Transform*, int>> pending = {{&transform, 0}};
    while (!pending.empty()) {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        for (std::size_t i = 0; i < at->childCount(); ++i)
            pending.emplace_back(&at->child(i), depth + 1);
    }
    return height;
}

}  // namespace busway
