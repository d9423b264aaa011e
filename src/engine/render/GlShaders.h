/*
 * Holds the shader text for four passes: lit surfaces, shadow depth, sky and particles. The lit
 * vertex stage places each instance in the world and also projects it into the light's view, which
 * the lit fragment stage compares with the depth map drawn by the depth pair. Attribute locations
 * are a contract with the buffers: 0 to 2 match the layout set up in GlResourceCache, and since a
 * matrix takes one location per column, iModel fills 3 to 6 and iNormalMatrix 7 to 9.
 */
#pragma once

// The GLSL sources of the renderer's programs, without their version line: GlProgram puts
// GlApi::SHADER_HEADER before each (GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser).
namespace spanfall::GlShaders {

// Per-instance attributes (locations 3 to 12) come from GlInstancing.
inline constexpr const char* LIT_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iTextureScaleOffset;
layout(location = 12) in vec2 iFlags;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
out vec4 vColor;
flat out vec2 vFlags;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * iTextureScaleOffset.xy + iTextureScaleOffset.zw;
    vLightPosition = uLightViewProjection * world;
    vColor = iColor;
    vFlags = iFlags;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* LIT_FRAGMENT = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
in vec4 vColor;
flat in vec2 vFlags;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
out vec4 fragColor;

float Lightness(vec3 n) {
    if (vFlags.x < 0.5)
        return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0)
        return 1.0;
    float bias = max(0.002 * (1.0 - dot(n, -uLightDirection)), 0.0005);
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return mix(1.0, sum / 9.0, uShadowStrength);
}

void main() {
    vec4 albedo = vColor * texture(uTexture, vUv);
    if (vFlags.y > 0.5) {
        fragColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    float direct = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uLightColor * direct * (direct > 0.0 ? Lightness(n) : 1.0);
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// Reads the instance matrix from the same location as LIT_VERTEX, so both passes can share one
// instance layout. The transform must match vLightPosition there, or shadows would shift off their
// casters.
inline constexpr const char* DEPTH_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the rasteriser still stores the depth.
inline constexpr const char* DEPTH_FRAGMENT = R"(void main() {}
)";

// One triangle covering the screen; the colour comes from the view direction.
inline constexpr const char* SKY_VERTEX = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes and takes the difference as the view direction,
// so the camera's position drops out. Below the horizon the ground colour comes in four times as
// fast as dir.y falls: at -0.1 the mix is 0.4, and from -0.25 down it is all ground. The power of
// 300 narrows the sun to a small disc.
inline constexpr const char* SKY_FRAGMENT = R"(in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(1.0, -dir.y * 4.0));
    float sun = pow(max(dot(dir, -uLightDirection), 0.0), 300.0);
    fragColor = vec4(sky + uLightColor * sun * 0.8, 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix.
inline constexpr const char* PARTICLE_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* PARTICLE_FRAGMENT = R"(in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace spanfall::GlShaders
