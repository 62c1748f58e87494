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
// which such blocks stay resident once freed: megabytes after a scene load. No frame allocates
// blocks this large, so the system calls come at loads only. Call it first thing in main.
void returnLargeBlocksAtOnce();

}  // namespace busway
