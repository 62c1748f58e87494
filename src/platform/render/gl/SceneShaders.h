#pragma once

namespace busway::shaders {

// Bodies of the scene's shaders, without their #version line (see glslVersionLine).

// Lit, textured, fogged and shadowed instanced meshes.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Instanced meshes into the sun's shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky dome behind everything drawn.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Additive glow sprites.
extern const char* const kFlareVertex;
extern const char* const kFlareFragment;

}  // namespace busway::shaders
