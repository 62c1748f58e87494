#pragma once

namespace busway {

// Switches on the image of the scene object named "Loading", the picture the whole-scene menus
// show just before they load another scene. Without one it writes one log line.
void showLoadingPicture();

}  // namespace busway
