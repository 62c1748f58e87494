#pragma once

namespace busway {

// Sets SDL's GL attributes for every context the game makes: 3.3 core, RGBA8 with neither depth
// nor multisampling on the default framebuffer. The renderer draws its views into a target of its
// own and presents them, so a window depth buffer would be memory spent for nothing (about 4 MB
// at 1280x720 on a software GL). Call after SDL's video is up and before a GL window is created.
void requestGlContextAttributes();

}  // namespace busway
