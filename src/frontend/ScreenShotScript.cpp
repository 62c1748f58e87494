/*
 * Waits for the F key, picks the next free file number and asks the screenshot system for the
 * capture.
 */
#include "frontend/ScreenShotScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/device/Input.h"
#include "platform/device/Screenshots.h"
#include "state/StoreKeys.h"

namespace busway {

void ScreenShotScript::describe(Describe<ScreenShotScript>& d) {
    d.field("imageName", &ScreenShotScript::imageName);
    d.field("resolutionX", &ScreenShotScript::resolutionX);
}

std::string ScreenShotScript::fileNameFor(std::int32_t number) {
    return "Image" + std::to_string(number) + ".png";
}

void ScreenShotScript::onStart() {
    imageName = Engine::current().store().getInt(keys::ImageName, 0);
}

void ScreenShotScript::onFrame() {
    if (!Input::pressed(Key::F)) return;
    Screenshots& screenshots = Engine::current().system<Screenshots>();
    // Tested before the number moves, so a press without a screen leaves both imageName and the
    // store as they were.
    if (!screenshots.hasScreen()) {
        Log::info("F: no screenshot, there is no screen to capture");
        return;
    }
    // Steps at least once, so the last number is not used again. From 4, with Image5.png already
    // taken, it goes on to 6.
    do {
        imageName += 1;
    } while (screenshots.taken(fileNameFor(imageName)));
    // Saves the number finally chosen, not the skipped ones, so the next run carries on after it.
    Engine::current().store().setInt(keys::ImageName, imageName);
    Log::info("meknvlkefnvldknv");
    screenshots.request(fileNameFor(imageName), resolutionX);
}

}  // namespace busway
