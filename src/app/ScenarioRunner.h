#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"

namespace busway {

// Plays scenario files. Every `launch` starts the game in a fresh child process, so statics
// start at their initial values exactly as in a new run of the game. Prints each failure as
// `file:line: expected ..., saw ...` and ends with `N passed, M failed`; returns the exit status.
int runScenarios(const SessionOptions& base, const std::vector<std::string>& files,
                 std::ostream& out);

}  // namespace busway
