#pragma once

namespace busway {

// Sets SDL's GL attributes for every context the game makes: 3.3 core, RGBA8 with a 24-bit
// depth buffer, no multisampling on the default framebuffer (the renderer resolves its own
// multisampled target). Call after SDL's video is up and before a GL window is created.
void requestGlContextAttributes();

}  // namespace busway
