#pragma once

#include <ostream>
#include <string>

namespace busway {

class TypeInfo;

// What `busway validate` does: reads the build list, registers the placeholder assets and scans
// the folder's asset files, then builds (without activating) every scene of the build list and
// every prefab file. Prints each fault once, as one "file:line:column: message" line, and returns
// how many there were. Component types must be registered before (the game registers its own).
int validateAssets(const std::string& assetsDir, std::ostream& out);

// A type's scene-file fields with the kind of value each takes, its methods with their argument
// and its sequences (for `busway validate --fields Type`).
std::string describeFields(const TypeInfo& type);

}  // namespace busway
