#pragma once

#include <optional>
#include <string>

#include "platform/render/Picture.h"

namespace busway {

class Engine;

// Draws the engine's current state at 1280x720 and writes it as a PNG at `path` (making its
// folders), for screenshots of headless runs. The offscreen context and renderer it draws with
// are made on first use and live for the process; the context is left current. An empty result
// and *error when GL is unavailable or the file cannot be written.
std::optional<Picture> captureScreen(Engine& engine, const std::string& path, std::string* error);

}  // namespace busway
