#pragma once

#include <ostream>

#include "app/GameSession.h"

namespace busway {

// `busway --headless --autoplay`: plays every level of the build list named "Level<N>", in build
// order, as a new player would: a fresh store (in a temporary data folder unless one is given),
// the launch at build index 0 with the terms accepted and the splash up to the main menu; before
// each level play, the garage (buying the next bus once the cash covers it) and the level's
// button; then the objective's OK, Skip, every bus stop driven to with the autopilot and served,
// and the completion dialog's main-menu button back to the menus. A main menu without the menus
// (a fixture's title screen) starts the first level directly and goes on with Next.
// Prints one line per level, the garage's purchases and a summary; returns 0 only when every
// level was completed.
int runAutoplay(SessionOptions options, std::ostream& out);

}  // namespace busway
