#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/Picture.h"

namespace busway {

class Engine;
class Renderer;

// The widest or tallest picture the current GL context can draw: the least of its viewport,
// renderbuffer and texture limits.
int largestPictureSide();

// Draws the engine with `renderer` at `size` pixels into a framebuffer of its own, so the picture
// may be larger than the window, and reads it back; the framebuffer bound before is bound again.
// None, with *error, when the GL context cannot make a target that large.
std::optional<Picture> renderPicture(Renderer& renderer, Engine& engine, glm::ivec2 size,
                                     std::string* error);

}  // namespace busway
