#pragma once

namespace busway {

// Plays the audio source of the scene object named "buttonclick", the click some screens use
// instead of the UI sound player. Without one it writes one log line and plays nothing.
void playButtonClick();

}  // namespace busway
