#pragma once

namespace busway {

// Makes the physics component types (body and colliders) known to scene files.
void registerPhysicsTypes();

}  // namespace busway
