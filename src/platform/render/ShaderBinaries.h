#pragma once

#include <string>

namespace busway {

// Where the GL back end keeps the driver's binaries of linked shader programs, so a later run
// loads them instead of compiling GLSL, which takes time and, while it runs, the compiler's
// working memory. Empty, the default, keeps none. Main thread only.
void keepShaderBinariesIn(std::string folder);

}  // namespace busway
