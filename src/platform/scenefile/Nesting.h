#pragma once

namespace busway {

class Transform;

// Bounds on how deep scene files nest, so every walk over a tree (reading, copying, updating,
// destroying) stays far from the end of the stack. The game's own files nest a few levels deep.
inline constexpr int kMaxObjectDepth = 64;    // objects from a root to its deepest descendant
inline constexpr int kMaxPrefabNesting = 16;  // prefabs inside prefabs

// Objects above this one: 0 for a root.
int depthOf(const Transform& transform);
// Levels of descendants below this one: 0 for a leaf.
int heightOf(const Transform& transform);

}  // namespace busway
