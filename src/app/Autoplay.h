#pragma once

#include <ostream>

#include "app/GameSession.h"

namespace busway {

// `busway --headless --autoplay`: plays every level of the build list named "Level<N>", in build
// order, as a new player would: a fresh store (in a temporary data folder unless one is given),
// the launch at build index 0 with the terms accepted and the splash up to the main menu, the
// first level as the level selection starts it, then the objective's OK, Skip, every bus stop
// driven to with the autopilot and served, and the completion dialog's Next into the level after.
// Prints one line per level and a summary; returns 0 only when every level was completed.
int runAutoplay(SessionOptions options, std::ostream& out);

}  // namespace busway
