#pragma once

#include <ostream>

#include "app/GameSession.h"

namespace busway {

// `busway --headless --autoplay`: plays the road, "Level1" to the last level, as a new player
// would: a fresh store (in a temporary data folder unless one is given), the launch at build index
// 0 with the terms accepted and the splash up to the main menu, the garage (buying the next bus
// once the cash covers it, and driving the newest bus owned) and the first level's button; then
// in each level the objective's OK, Skip and every objective served with the autopilot, and from
// level to level the completion dialog's Next ("Later" on the rate-us offer). It goes back through
// the menus where the garage has a bus the cash covers, and where the road has a gap (a level the
// build list does not hold: it lets the player on to the next one as if it had been played). A
// main menu without the menus (a fixture's title screen) loads the levels directly.
// Prints one line per level (with its slowest frame), the purchases, the rate-us offers and a
// total; returns 0 only when every level of the road was built and completed and the last one's
// Next led to the main menu with "level" one past the last.
int runAutoplay(SessionOptions options, std::ostream& out);

}  // namespace busway
