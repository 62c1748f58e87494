#include "platform/render/gl/SceneShaders.h"

namespace busway::shaders {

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
uniform vec3 uSunDirection;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vAmbient;
out float vSunlit;
out vec3 vSun;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals through any scale; its sign follows the determinant.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(handedness * (cofactor * aNormal));
    // Low-poly faces are flat, so lighting per vertex is lighting per pixel at a fraction of
    // the cost; only the shadow lookup and the fog need each pixel.
    vAmbient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vSunlit = dot(n, uSunDirection);
    vec4 sun = uSunViewProjection * world;
    vSun = sun.xyz / sun.w * 0.5 + 0.5;
    vWorld = world.xyz;
    vUv = aUv * uUvScale;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

// A software rasteriser pays for every instruction here once per pixel: textures are fetched
// only for textured materials, and distances stay squared.
const char* const kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vAmbient;
in float vSunlit;
in vec3 vSun;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform bool uTextured;
uniform vec4 uMaterialColor;
uniform float uEmission;
uniform vec3 uSunColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;          // squared distances: start, 1 / (end - start)
uniform vec3 uShadow;       // on (0 or 1); squared distance where it starts to fade, 1 / fade span
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = uMaterialColor * vColor;
    if (uTextured) base *= texture(uTexture, vUv);
    vec3 toEye = vWorld - uCameraPosition;
    float distance2 = dot(toEye, toEye);
    float sunlit = max(vSunlit, 0.0);
    if (uShadow.x > 0.5 && sunlit > 0.0 && all(greaterThan(vSun, vec3(0.0))) &&
        all(lessThan(vSun, vec3(1.0)))) {
        // Steeper surfaces need more bias against self-shadowing. A linear-filtered shadow
        // sampler compares the four nearest texels: 2x2 percentage-closer filtering per lookup.
        float lit = texture(uShadowMap, vec3(vSun.xy, vSun.z - 0.0015 - 0.003 * (1.0 - sunlit)));
        sunlit *= mix(lit, 1.0, clamp((distance2 - uShadow.y) * uShadow.z, 0.0, 1.0));
    }
    vec3 color = base.rgb * mix(vAmbient + uSunColor * sunlit, vec3(1.0), uEmission);
    float fog = clamp((distance2 - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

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

const char* const kDepthFragment = R"(
precision highp float;
void main() {}
)";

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
