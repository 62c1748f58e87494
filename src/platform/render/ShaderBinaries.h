#pragma once

#include <string>

namespace busway {

// Where the GL back end keeps the driver's binaries of linked shader programs, so a later run
// loads them instead of compiling GLSL (the compiler's working state alone holds ~6 MB of the
// driver's heap for the rest of the run). Empty, the default, keeps none. Main thread only.
void keepShaderBinariesIn(std::string folder);

}  // namespace busway
