/*
 * Holds the GLSL text for the mesh, shadow depth, sky and glow programs. Mesh lighting and the sky
 * gradient are computed per vertex and interpolated, which leaves the pixel stage with shadow,
 * texture and fog. The two stages of a pair must agree on their varyings, and the attribute
 * locations must match the slots the vertex arrays are set up with.
 */
#include "platform/render/gl/SceneShaders.h"

namespace busway::shaders {

// The cofactor matrix keeps normals perpendicular under uneven scale: stretching x by 2 gives the
// diagonal (1, 2, 2), so normal (1, 1, 0) becomes (1, 2, 0) before normalizing. vLight.a is the
// sun's share of brightness: with ambient 0.5 and sun 1.5 it is 0.75, so a full shadow leaves a
// quarter of the light. At an emission of 1 the share is 0 and shadows have no effect. The shadow
// bias runs from 0.0015 for a face turned to the sun up to 0.0045 for one edge-on or turned away.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec2 uUvScale;
uniform float uWorldUv;     // repeats per metre of world position; 0: the mesh's own uvs
uniform vec4 uMaterialColor;
uniform float uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vLight;            // lit colour; the share of it the sun gives
out float vAlpha;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWED
out vec3 vSun;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals through any scale; its sign follows the determinant.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(handedness * (cofactor * aNormal));
    // Low-poly faces are flat, so lighting per vertex is lighting per pixel at a fraction of
    // the cost; each pixel only scales the sunlit part by its shadow and adds fog.
    vec4 base = uMaterialColor * aColor * aTint;
    float sunlit = dot(n, uSunDirection);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 sunLight = (1.0 - uEmission) * uSunColor * max(sunlit, 0.0);
    vec3 light = mix(ambient, vec3(1.0), uEmission) + sunLight;
    // A shadow takes the sun's share of the brightness: one number to interpolate, not a colour.
    const vec3 luma = vec3(0.3, 0.59, 0.11);
    vLight = vec4(base.rgb * light, dot(sunLight, luma) / max(dot(light, luma), 1e-4));
    vAlpha = base.a;
#ifdef TEXTURED
    // Stretched pieces (ground, pavements, kerbs) repeat their texture over the world instead,
    // projected along the axis their face looks down.
    vec3 facing = abs(n);
    vec2 planar = facing.y >= max(facing.x, facing.z) ? world.xz
                  : facing.x >= facing.z             ? world.zy
                                                     : world.xy;
    vUv = uWorldUv > 0.0 ? planar * uWorldUv : aUv * uUvScale;
#endif
#ifdef SHADOWED
    // Steeper surfaces need more bias against self-shadowing.
    vec4 sun = uSunViewProjection * world;
    vSun = sun.xyz / sun.w * 0.5 + 0.5;
    vSun.z -= 0.0015 + 0.003 * (1.0 - clamp(sunlit, 0.0, 1.0));
#endif
    gl_Position = uViewProjection * world;
}
)";

// A software rasteriser pays for every instruction here once per pixel, and runs both sides of
// a branch: so each variant is its own program (TEXTURED, SHADOWED). Every interpolated value
// costs on each triangle and pixel: fog and shadow fade go by the view depth the rasteriser
// already has (1 / gl_FragCoord.w), and the far plane sits at the draw distance to match.
const char* const kMeshFragment = R"(
precision highp float;
in vec4 vLight;
in float vAlpha;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec3 vSun;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;   // view depth where shadows start to fade, 1 / fade span
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;          // view depths: start, 1 / (end - start)
layout(location = 0) out vec4 fragColor;

void main() {
    float depth = 1.0 / gl_FragCoord.w;
    vec3 light = vLight.rgb;
#ifdef SHADOWED
    // A linear-filtered shadow sampler compares the four nearest texels: 2x2 percentage-closer
    // filtering in one lookup. Beyond the fade everything is lit, so the map's edges never show.
    float lit = texture(uShadowMap, vSun);
    lit = mix(lit, 1.0, clamp((depth - uShadowFade.x) * uShadowFade.y, 0.0, 1.0));
    light *= 1.0 - vLight.a * (1.0 - lit);
#endif
    vec4 color = vec4(light, vAlpha);
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    float fog = clamp((depth - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

// Uses the same locations for position and model matrix as the mesh shader, so one vertex array
// serves both passes. uViewProjection receives the sun's matrix here. The position must follow the
// same transform as in kMeshVertex, or shadows would come loose from their casters.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Nothing to compute: the rasteriser writes the depth by itself, and the shadow target has no
// colour attachment.
const char* const kDepthFragment = R"(
precision highp float;
void main() {}
)";

// rise * (2 - rise) climbs fast near the horizon and levels off: at up 0.5 the colour is already
// 0.75 of the way to the zenith. Below, the ground colour is reached at up = -1/3. Both sides
// equal uHorizon at up = 0, so no seam shows. Taking w as z gives depth 1 after the division, so
// the depth test must let equal values pass for the sky to appear over a cleared buffer.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
out vec3 vColor;
void main() {
    // The gradient is worked out per dome vertex: per pixel it would cost a whole screen's worth
    // of shading on a software rasteriser.
    float up = aDirection.y;
    float rise = clamp(up, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, rise * (2.0 - rise));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 3.0, 0.0, 1.0));
    vColor = up >= 0.0 ? sky : below;
    // On the far plane, around the eye whatever its position.
    gl_Position = (uViewRotationProjection * vec4(aDirection, 1.0)).xyww;
}
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Positions arrive already in world space, with no model matrix. aCorner passes through so the
// fragment stage can measure the distance from the sprite's centre.
const char* const kFlareVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// r2 is the squared distance from the centre. A wide halo and a narrow core add up to 1.8 in the
// middle; the smoothstep takes the halo to exactly zero between r2 0.8 and 1, so the quad's edges
// do not show. Strength is multiplied into the colour rather than left in alpha, which suits
// additive blending, where black adds nothing.
const char* const kFlareFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float glow = exp(-r2 * 6.0) * (1.0 - smoothstep(0.8, 1.0, r2)) + 0.8 * exp(-r2 * 60.0);
    fragColor = vec4(vColor.rgb * (vColor.a * glow), 1.0);
}
)";

}  // namespace busway::shaders
