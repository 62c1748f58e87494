#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace busway {

// The scenes of <assets>/build.json ({ "scenes": ["Startup", "Splash", ...] }) in build order.
// Faults (a missing or broken file, names that are not strings or not safe file names,
// duplicates, an empty list) are added to `errors` as "file:line:column: message" lines; the
// names that are fine are still returned.
std::vector<std::string> loadBuildList(const std::string& assetsDir,
                                       std::vector<std::string>& errors);

// "assets/build.json:3:5": where the build list names `scene`, or where its list starts when it
// doesn't. For messages only: it reads the file again.
std::string buildListLocation(const std::string& assetsDir, std::string_view scene);

}  // namespace busway
