#pragma once

namespace busway {

// Sets SDL's GL attributes for every context the game makes: 3.3 core, RGBA8 with neither depth
// nor multisampling on the default framebuffer. The renderer draws its views into a target of its
// own and presents them: a software rasteriser fills a window without depth several times faster
// (the present and the UI). Call after SDL's video is up and before a GL window is created.
void requestGlContextAttributes();

}  // namespace busway
