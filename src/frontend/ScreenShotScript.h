#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Script.h"

namespace busway {

// The screenshot key: F saves the frame as "Image" + a running number + ".png" in the data
// folder's screenshots, at resolutionX times the screen's pixels. The number is kept in the store
// ("ImageName") so files are numbered across runs; a number whose file is there already (the
// store was reset) is passed over rather than written over. Headless there is no screen: F then
// takes no number and writes nothing.
class ScreenShotScript : public Script {
    BUSWAY_COMPONENT(ScreenShotScript)

  public:
    static void describe(Describe<ScreenShotScript>& d);

    // The number of the last screenshot.
    std::int32_t imageName = 0;
    // The capture's size factor.
    std::int32_t resolutionX = 2;

    static std::string fileNameFor(std::int32_t number);

    void onStart() override;
    void onFrame() override;
};

}  // namespace busway
