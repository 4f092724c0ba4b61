/*
 * Holds the GLSL sources and builds them into five programs. They carry no version line; the
 * dialect is passed along with them to GlShader's Build. The three mesh programs share one vertex
 * stage, so their fragment stages declare the same inputs even where they don't read them. The
 * mesh and shadow programs write plain alpha, while the UI program writes colour already
 * multiplied by alpha and needs a blend with GL_ONE as its source factor.
 */
#include "platform/desktop/render/ShaderLibrary.h"

namespace platform::desktop {

namespace {

// The shaders keep to what GLSL 3.30 core and GLSL ES 3.00 share: explicit attribute locations,
// in/out, texture(), one fragment output.

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uBoundsY;
out vec3 vWorld;
out vec3 vNormal;
out float vHeight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vHeight = (aPosition.y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-5);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vHeight;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform float uGloss;
uniform float uShininess;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(uLightDir);
    vec3 albedo = uColor.rgb;
    float hemi = n.y * 0.5 + 0.5;
    vec3 ambient = mix(vec3(0.42, 0.38, 0.44), vec3(0.70, 0.74, 0.86), hemi);
    float wrap = max((dot(n, l) + 0.45) / 1.45, 0.0);
    vec3 lightColor = vec3(1.0, 0.97, 0.92);
    vec3 h = normalize(l + v);
    float spec = uGloss * pow(max(dot(n, h), 0.0), uShininess) * (0.6 + uShininess / 96.0);
    // A second, broad highlight from a fill light keeps glossy surfaces lively on the shadow side.
    vec3 l2 = normalize(vec3(0.7, 0.35, -0.6));
    float spec2 = uGloss * 0.35 * pow(max(dot(n, normalize(l2 + v)), 0.0), uShininess * 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (0.12 + 0.25 * uGloss);
    vec3 color = albedo * (ambient * 0.75 + wrap * lightColor * 0.62) + (spec + spec2) * lightColor
               + rim * mix(vec3(1.0), albedo, 0.3);
    fragColor = vec4(min(color, vec3(1.0)), uColor.a);
}
)";

// The height comes from the mesh's own coordinates, before the model matrix, so the blend turns
// with the object. Smoothstep flattens both ends: a quarter of the way up, t is 0.16 and the
// colour is still mostly uColor2. Alpha is blended as well.
constexpr const char* kGradientFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vHeight;
uniform vec4 uColor;
uniform vec4 uColor2;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0));
    fragColor = mix(uColor2, uColor, t);
}
)";

// Passes the colour on unchanged, alpha included, with no light applied.
constexpr const char* kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vHeight;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Lays the quad flat at the height of uCenter: the y of uHalfSize runs along world z. Corner (1,
// 0) becomes (1, -1) in vLocal and lands half a size towards +x and half a size towards -z.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCenter;
uniform vec2 uHalfSize;
out vec2 vLocal;
void main() {
    vLocal = aCorner * 2.0 - 1.0;
    vec3 world = uCenter + vec3(vLocal.x * uHalfSize.x, 0.0, vLocal.y * uHalfSize.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vLocal has length 1 where the ellipse touches the quad's sides, so the blob has faded out before
// the corners. It is full up to 0.15; at 0.575 the smoothstep is half way, and squaring makes that
// 0.25, which thins the outer part.
constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = 1.0 - smoothstep(0.15, 1.0, r);
    fragColor = vec4(0.10, 0.08, 0.18, uAlpha * a * a);
}
)";

// A quad in target pixels (origin bottom left): centre plus the two half-size axes, so rotated and
// scaled elements share one path. The fragment stage draws a rounded rectangle by its distance
// field, optionally as a border ring, optionally softened into a shadow, optionally textured.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec2 uTarget;
uniform vec2 uCenter;
uniform vec2 uAxisX;
uniform vec2 uAxisY;
uniform vec2 uPadding;
uniform vec4 uUvRect;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vec2 q = aCorner * 2.0 - 1.0;
    // Padding (pixels) grows the quad so soft edges and shadows are not cut off.
    vec2 grow = vec2(1.0) + uPadding / max(vec2(length(uAxisX), length(uAxisY)), vec2(1e-3));
    vec2 p = uCenter + q.x * grow.x * uAxisX + q.y * grow.y * uAxisY;
    vLocal = q * grow * vec2(length(uAxisX), length(uAxisY));
    vec2 uv = (q * grow) * 0.5 + 0.5;
    vUv = vec2(mix(uUvRect.x, uUvRect.z, uv.x), mix(uUvRect.y, uUvRect.w, uv.y));
    gl_Position = vec4(p / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

// RoundedBox gives the distance to the outline in pixels, negative inside. The radius is capped at
// the shorter half size, so a box of half size 50 by 10 with radius 20 uses 10 and gets round
// ends. Softness is at least 0.75, which smooths an edge over 1.5 pixels, and a border keeps the
// band from the outline to uBorder inside it. uFill cuts from the right: 0.5 drops everything
// right of the centre. Mode 3 divides the texture's alpha out first, because the tint, grey and
// brightness work on plain colour and the last line multiplies by alpha again.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uBorder;
uniform float uSoftness;
uniform float uFill;
uniform vec4 uColorTop;
uniform vec4 uColorBottom;
uniform int uTextureMode;  // 0 none, 1 rgba, 2 alpha in red, 3 premultiplied rgba
uniform sampler2D uTexture;
uniform float uGrey;        // 0 keeps the colour, 1 turns it to grey
uniform float uBrightness;  // multiplies the colour
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float u = vLocal.x / max(uHalfSize.x, 1e-3) * 0.5 + 0.5;
    if (u > uFill) discard;
    float r = min(uRadius, min(uHalfSize.x, uHalfSize.y));
    float d = RoundedBox(vLocal, uHalfSize, r);
    float soft = max(uSoftness, 0.75);
    float coverage = 1.0 - smoothstep(-soft, soft, d);
    if (uBorder > 0.0) coverage *= smoothstep(-soft, soft, d + uBorder);
    float v = clamp(vLocal.y / max(uHalfSize.y, 1e-3) * 0.5 + 0.5, 0.0, 1.0);
    vec4 color = mix(uColorBottom, uColorTop, v);
    if (uTextureMode == 1) color *= texture(uTexture, vUv);
    if (uTextureMode == 2) color.a *= texture(uTexture, vUv).r;
    if (uTextureMode == 3) {
        vec4 t = texture(uTexture, vUv);
        color *= vec4(t.rgb / max(t.a, 1e-4), t.a);
    }
    float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(luma), uGrey) * uBrightness;
    color.a *= coverage;
    if (color.a <= 0.0) discard;
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

}  // namespace

// Stops at the first program that fails, so `error` belongs to that one and those after it are not
// built. The library can be drawn with after a true result, and the GL context must be current
// during the call.
bool ShaderLibrary::Build(GlslDialect dialect, std::string& error) {
    return lit.Build(kMeshVertex, kLitFragment, dialect, error) &&
           gradient.Build(kMeshVertex, kGradientFragment, dialect, error) &&
           unlit.Build(kMeshVertex, kUnlitFragment, dialect, error) &&
           shadow.Build(kShadowVertex, kShadowFragment, dialect, error) &&
           ui.Build(kUiVertex, kUiFragment, dialect, error);
}

}  // namespace platform::desktop
