#pragma once

#include <vector>

#include "platform/ads/AdOverlay.h"

namespace busway {

// What the game's ads show: its own tips, buses and town. Handed to the ads SDK at start-up.
std::vector<ads::AdCreative> gameAdCreatives();

}  // namespace busway
