#pragma once

namespace busway {

// Makes AudioSource, Animator and WaypointMover known to scene files.
void registerDeviceAndMediaTypes();

}  // namespace busway
