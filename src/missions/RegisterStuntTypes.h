#pragma once

namespace busway {

// The stunt park's scripts and the scenery scripts that stage the levels.
void registerStuntTypes();

}  // namespace busway
