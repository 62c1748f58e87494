#pragma once

namespace busway {

// Hands the pages of freed heap memory back to the system. A scene load frees the old scene, the
// parsed file and the art's temporaries in the middle of the heap, where the allocator would
// otherwise keep them resident for good. Costs a walk of the free lists: call it at loads, not
// every frame.
void returnFreedMemory();

}  // namespace busway
