/*
 * Builds the four cards that the ads SDK is given to show, each made of two texts and four floats.
 */
#include "ads/AdCreatives.h"

namespace busway {

std::vector<ads::AdCreative> gameAdCreatives() {
    // The list is made anew on each call and returned by value, so a caller may change its copy
    // freely.
    return {
        {"Tip: stop inside the yellow bay",
         "Hold the bus still until the gauge fills, then open the door for your passenger.",
         {0.85f, 0.55f, 0.1f, 1.0f}},
        {"The coach is waiting in the garage",
         "Three rewarded videos or your saved cash put the long-distance coach on your route.",
         {0.15f, 0.45f, 0.7f, 1.0f}},
        {"Busway town never sleeps",
         "Houses, shops, offices and a park: every street has a stop for the next bus.",
         {0.2f, 0.55f, 0.35f, 1.0f}},
        {"Tip: brake early before a turn",
         "A loaded bus is heavy. Slow down before the corner and steer smoothly through it.",
         {0.6f, 0.25f, 0.45f, 1.0f}},
    };
}

}  // namespace busway
