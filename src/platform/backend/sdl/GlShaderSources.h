/*
 * Holds the shader text as string constants, in vertex and fragment pairs that must agree on the
 * names and types of the values passed between them. The surface vertex stage works out ambient
 * and direct light, and its fragment stage adds texture, shadow and fog. The surface fragment body
 * carries no version line, so it has to be joined after one of the two short headers, which also
 * choose whether nearly transparent pixels are dropped. Attribute locations and uniform names are
 * fixed here, so the code that sets up vertex arrays and uniforms has to use the same ones.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs (the same text serves Android).
namespace hc::GlShaderSources {

// Lit and unlit surfaces, instanced: one model matrix per instance (attributes 4 to 7).
inline constexpr const char* kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec4 u_uvST;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform float u_unlit;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadowPos;
// Lighting is flat across the faces of boxes and smooth enough on round shapes when worked out
// per vertex; only the shadow and the fog need every pixel.
out vec3 v_ambient;
out vec3 v_direct;
out float v_slope;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    // Inverse transpose of rotation x scale without a matrix inverse.
    vec3 scale2 = vec3(dot(i_model0.xyz, i_model0.xyz), dot(i_model1.xyz, i_model1.xyz),
                       dot(i_model2.xyz, i_model2.xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(scale2, vec3(1e-8))));
    float ndl = max(dot(n, -u_lightDir), 0.0);
    v_ambient = u_unlit > 0.5 ? vec3(1.0) : mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    v_direct = u_unlit > 0.5 ? vec3(0.0) : u_lightColor * ndl;
    v_slope = 1.0 - abs(dot(n, u_lightDir));
    v_uv = a_uv * u_uvST.xy + u_uvST.zw;
    v_color = a_color;
    v_shadowPos = u_lightViewProj * world;
    gl_Position = u_viewProj * world;
}
)";

// Opaque surfaces are compiled without discard so the rasteriser can reject hidden fragments
// before shading them; blended ones with it.
inline constexpr const char* kSurfaceFragmentOpaque = R"(#version 300 es
#define BLENDED 0
)";
// The version directive must come before everything else in a shader, so this header goes first
// and kSurfaceFragment follows it. BLENDED 1 turns on the alpha test: an alpha of 1/255 (about
// 0.0039) falls below 0.004 and is discarded, while 2/255 (about 0.0078) is kept.
inline constexpr const char* kSurfaceFragmentBlended = R"(#version 300 es
#define BLENDED 1
)";
// Shadow samplers have no default precision in GLSL ES, hence the explicit statement. ShadowLight
// maps clip space from -1..1 to 0..1 and treats points outside the map as lit. The depth bias
// grows with the slope, from one time on faces square to the light to four times on edge-on ones.
// Strength 0.6 leaves a fully shadowed point 0.4 of its direct light; ambient is untouched. Linear
// fog from 10 to 50 gives visibility 0.5 at distance 30, and the 1e-4 floor prevents a division by
// zero when start equals end.
inline constexpr const char* kSurfaceFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadowPos;
in vec3 v_ambient;
in vec3 v_direct;
in float v_slope;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_color;
uniform vec3 u_cameraPos;
uniform vec4 u_fogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 u_fogColor;
uniform vec4 u_shadowParams;  // 0 off, 1 hard, 2 soft; strength, texel size, bias
out vec4 o_color;

float ShadowLight() {
    if (u_shadowParams.x < 0.5) return 1.0;
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float depth = p.z - u_shadowParams.w * (1.0 + 3.0 * v_slope);
    float t = u_shadowParams.z;
    float lit;
    if (u_shadowParams.x > 1.5) {
        // Soft: four filtered taps around the point.
        lit = texture(u_shadowMap, vec3(p.xy + vec2(-0.7, -0.7) * t, depth));
        lit += texture(u_shadowMap, vec3(p.xy + vec2(0.7, -0.7) * t, depth));
        lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.7, 0.7) * t, depth));
        lit += texture(u_shadowMap, vec3(p.xy + vec2(0.7, 0.7) * t, depth));
        lit *= 0.25;
    } else {
        lit = texture(u_shadowMap, vec3(p.xy, depth));
    }
    return mix(1.0, lit, u_shadowParams.y);
}

float FogVisibility(float d) {
    int mode = int(u_fogParams.x + 0.5);
    if (mode == 1) return clamp((u_fogParams.w - d) / max(u_fogParams.w - u_fogParams.z, 1e-4), 0.0, 1.0);
    if (mode == 2) return exp(-u_fogParams.y * d);
    if (mode == 3) { float x = u_fogParams.y * d; return exp(-x * x); }
    return 1.0;
}

void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color * v_color;
#if BLENDED
    if (albedo.a < 0.004) discard;
#endif
    float shadow = v_direct.r + v_direct.g + v_direct.b > 0.0 ? ShadowLight() : 1.0;
    vec3 rgb = albedo.rgb * (v_ambient + v_direct * shadow);
    rgb = mix(u_fogColor, rgb, FogVisibility(length(v_worldPos - u_cameraPos)));
    o_color = vec4(rgb, albedo.a);
}
)";

// Depth only, for the shadow map.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() {
    gl_Position = u_lightViewProj * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0));
}
)";

// A GLSL ES program needs a fragment stage to link even when it has no colour to write. The empty
// main leaves the depth from gl_Position as the only result.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The sky: a full-screen triangle shaded by view direction.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    // At the far plane: drawn after the opaque surfaces, it shades only what they left open.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected at the near and the far plane, and the difference of the two points is
// the view direction, so the camera position cancels out. Exponents below 1 pull the colour
// quickly away from the horizon: at y = 0.1 the sky is already about 0.25 of the way to u_top, and
// at y = -0.1 about 0.45 of the way to u_ground. The sign is flipped there because pow is
// undefined for a negative base. With fog on, everything at or below the horizon is pure fog
// colour, half of it remains at y = 0.15 and none from 0.3 up.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec4 u_fog;  // on, colour
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec4 n = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
    vec4 f = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(f.xyz / f.w - n.xyz / n.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_ground, pow(-y, 0.35));
    if (u_fog.x > 0.5) c = mix(u_fogColor, c, smoothstep(0.0, 0.3, y));
    o_color = vec4(c, 1.0);
}
)";

// Particles: camera-facing quads built on the CPU in world space.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_worldPos = a_position;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The fog curve repeats FogVisibility of the surface shader, so a change to one must be made in
// the other or particles will stand out from the surfaces around them. At visibility 0.25 an
// additive particle keeps a quarter of its colour, since mixing in fog would add light to the
// scene, while a blended one becomes three quarters fog colour. Alpha is left alone in both cases.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D u_texture;
uniform vec3 u_cameraPos;
uniform vec4 u_fogParams;
uniform vec3 u_fogColor;
uniform float u_additive;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    float d = length(v_worldPos - u_cameraPos);
    int mode = int(u_fogParams.x + 0.5);
    float vis = 1.0;
    if (mode == 1) vis = clamp((u_fogParams.w - d) / max(u_fogParams.w - u_fogParams.z, 1e-4), 0.0, 1.0);
    if (mode == 2) vis = exp(-u_fogParams.y * d);
    if (mode == 3) { float x = u_fogParams.y * d; vis = exp(-x * x); }
    // Additive glows fade into fog; blended smoke takes the fog colour.
    if (u_additive > 0.5) c.rgb *= vis; else c.rgb = mix(u_fogColor, c.rgb, vis);
    o_color = c;
}
)";

// 2D: the UI and the GUI pass (ImGui draw lists), pixels with the origin top-left.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Colour and texture are simply multiplied, so a solid shape has to sample a white texel to show
// its vertex colour unchanged.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace hc::GlShaderSources
