#pragma once

namespace busway {

class Collider;

// Whether the first collider on `other`'s object or below it (the object first) carries `tag`:
// how the walking missions tell a bus or a walker by whichever of its colliders came in.
bool firstColliderTagged(const Collider& other, const char* tag);

}  // namespace busway
