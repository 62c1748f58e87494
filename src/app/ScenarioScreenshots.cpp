#include <algorithm>
#include <cstdlib>

#include "app/ScenarioSteps.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiLayout.h"

namespace busway {
namespace {

// Below this spread of luminance a picture is one flat colour: nothing was drawn.
constexpr int kBlankSpread = 16;

}  // namespace

// As a window of that size would: the UI is laid out on its shape from the next frame on.
void ScenarioPlayer::resizeScreen(const scenario::WindowSize& size) {
    screenSize_ = {size.width, size.height};
    setLayoutScreen(layoutScreenFor(screenSize_));
}

bool ScenarioPlayer::screenshot(int line, const std::string& file) {
    std::string error;
    std::optional<Picture> image = captureScreen(session_.engine(), file, &error, screenSize_);
    if (!image) {
        fail(line, "screenshot " + file + ": " + error);
        return false;
    }
    const int spread = pixelSpread(*image);
    lastScreenshot_ = std::move(image);
    if (spread < kBlankSpread) {
        fail(line, "screenshot " + file + ": the picture is blank (luminance spread " +
                       std::to_string(spread) + ")");
        return false;
    }
    return true;
}

// Positions are pixels of the picture from the bottom-left (1280x720 unless `window` set another).
ScenarioPlayer::Check ScenarioPlayer::pixelCheck(const scenario::ExpectPixel& e) const {
    if (!lastScreenshot_) return Check{false, "no screenshot taken yet"};
    const Picture& image = *lastScreenshot_;
    if (e.x < 0 || e.y < 0 || e.x >= image.width || e.y >= image.height)
        return Check{false, "a point outside the " + std::to_string(image.width) + "x" +
                                std::to_string(image.height) + " picture"};
    const std::size_t row = static_cast<std::size_t>(image.height - 1 - e.y);
    const std::size_t at = (row * static_cast<std::size_t>(image.width) + e.x) * 4;
    const int seen[3] = {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    const int wanted[3] = {e.red, e.green, e.blue};
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(seen[c] - wanted[c]));
    return Check{worst <= e.tolerance, "the colour " + std::to_string(seen[0]) + " " +
                                           std::to_string(seen[1]) + " " + std::to_string(seen[2])};
}

}  // namespace busway
