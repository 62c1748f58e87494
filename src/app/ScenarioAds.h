#pragma once

#include <string>

#include "app/Scenario.h"

namespace busway {

// The scenario's ad commands, played on the running game's ads SDK: `ad close` closes the
// full-screen ad on show, `ad reward` plays the rewarded video on show to its end, `ads fill
// on|off` and `ads latency S` set how later loads go. Empty when done, else the failure as
// "expected ..., saw ...".
std::string playAdCommand(const scenario::Action& action);

}  // namespace busway
