#pragma once

namespace busway {

// Hands the pages of freed heap memory back to the system. A scene load frees the old scene, the
// parsed file and the art's temporaries in the middle of the heap, where the allocator would
// otherwise keep them resident for good. Costs a walk of the free lists: call it at loads, not
// every frame.
void returnFreedMemory();

// From now on blocks of 128 KiB and more get mappings of their own, and free heap above that much
// at the top goes back at once, whatever sizes were freed before. The allocator otherwise raises
// both limits each time a large block is freed (painted textures, the GL driver's buffers), after
// which such blocks stay resident once freed: megabytes in play. No frame allocates blocks this
// large, so the system calls come at loads; but mapping each afresh costs a window's start-up
// about 12 ms of page faults, so call it once the first scene is in, not before.
void returnLargeBlocksAtOnce();

}  // namespace busway
