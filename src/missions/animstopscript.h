#pragma once

#include "platform/core/Script.h"

namespace busway {

// On an animated intro camera: the end event of its animation calls mycameraon, which stops the
// animation and hands the view to the driving camera. An intro that ends before the player has
// pressed Skip takes the skip path itself, so the countdown starts and the level cannot be left
// waiting with the driving buttons up and no clock.
class animstopscript : public Script {
    BUSWAY_COMPONENT(animstopscript)

    void mycameraon();

    static void describe(Describe<animstopscript>& d);
};

}  // namespace busway
