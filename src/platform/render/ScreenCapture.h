#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/Picture.h"

namespace busway {

class Engine;

inline constexpr glm::ivec2 kDefaultCaptureSize{1280, 720};

// Draws the engine's current state at `size` pixels and writes it as a PNG at `path` (making its
// folders), for screenshots of headless runs. The offscreen context and renderer it draws with
// are made on first use and live for the process (made again when the size changes); the
// context is left current. An empty result and *error when GL is unavailable or the file cannot
// be written.
std::optional<Picture> captureScreen(Engine& engine, const std::string& path, std::string* error,
                                     glm::ivec2 size = kDefaultCaptureSize);

}  // namespace busway
