#include "platform/gl/ShaderLibrary.h"

#include <vector>

namespace platform::gl {

namespace {

// The shaders keep to what GLSL 3.30 core and GLSL ES 3.00 share: explicit attribute locations,
// in/out, texture(), one fragment output.

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
// Per instance: model matrix columns, normal matrix columns, colours, (gloss, shininess).
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iColor2;
layout(location = 11) in vec2 iSurface;
uniform mat4 uViewProjection;
uniform vec2 uBoundsY;
out vec3 vWorld;
out vec3 vNormal;
out float vHeight;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec2 vSurface;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vHeight = (aPosition.y - uBoundsY.x) / max(uBoundsY.y - uBoundsY.x, 1e-5);
    vColor = iColor;
    vColor2 = iColor2;
    vSurface = iSurface;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vHeight;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec2 vSurface;
uniform vec3 uEye;
uniform vec3 uLightDir;
out vec4 fragColor;
// Bright colours keep their hue and leave room for highlights: values past the knee roll off softly
// instead of clipping.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - vec3(0.78), vec3(0.0));
    return min(c, vec3(0.78)) + 0.22 * (vec3(1.0) - exp(-over / 0.22));
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(uLightDir);
    vec3 albedo = vColor.rgb;
    float gloss = vSurface.x, shininess = max(vSurface.y, 1.0);
    float hemi = n.y * 0.5 + 0.5;
    vec3 ambient = mix(vec3(0.34, 0.31, 0.40), vec3(0.56, 0.60, 0.72), hemi);
    float wrap = max((dot(n, l) + 0.4) / 1.4, 0.0);
    vec3 lightColor = vec3(1.0, 0.97, 0.92);
    vec3 h = normalize(l + v);
    float highlight = gloss * pow(max(dot(n, h), 0.0), shininess) * (0.5 + shininess / 128.0);
    // A second, broad highlight from a fill light keeps glossy surfaces lively on the shadow side.
    vec3 l2 = normalize(vec3(0.75, 0.3, -0.6));
    float highlight2 = gloss * 0.3 * pow(max(dot(n, normalize(l2 + v)), 0.0), shininess * 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (0.10 + 0.22 * gloss);
    vec3 color = albedo * (ambient + wrap * lightColor * 0.58) + (highlight + highlight2) * lightColor
               + rim * mix(vec3(1.0), albedo, 0.4);
    fragColor = vec4(Shoulder(color), vColor.a);
}
)";

// The unlit shadings in one program (one program fewer to build and generate code for), apart from
// the lit one: a software renderer runs every branch of a program for every fragment, and the
// full-screen backdrop must not pay for the lighting.
constexpr const char* kPlainFragment = R"(
in float vHeight;
flat in vec4 vColor;
flat in vec4 vColor2;
uniform int uShading;  // 1 gradient, 2 flat colour
out vec4 fragColor;
void main() {
    if (uShading == 1) {
        // A vertical blend from `color` (top of the mesh) to `color2` (bottom).
        fragColor = mix(vColor2, vColor, smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0)));
    } else {
        fragColor = vColor;
    }
}
)";

// Per instance: the blob's centre, half size (x, z) and strength.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec3 iCenter;
layout(location = 3) in vec3 iHalfSizeAlpha;
uniform mat4 uViewProjection;
out vec2 vLocal;
flat out float vAlpha;
void main() {
    vLocal = aCorner * 2.0 - 1.0;
    vAlpha = iHalfSizeAlpha.z;
    vec3 world = iCenter + vec3(vLocal.x * iHalfSizeAlpha.x, 0.0, vLocal.y * iHalfSizeAlpha.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kShadowFragment = R"(
in vec2 vLocal;
flat in float vAlpha;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = 1.0 - smoothstep(0.4, 1.0, r);
    fragColor = vec4(0.10, 0.08, 0.18, vAlpha * a);
}
)";

// Confetti: small paper squares facing the camera, spinning, and tumbling (their width swings as
// they flip, their shade with it). Per instance: position and size, colour, spin angle.
constexpr const char* kConfettiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec4 iPositionSize;
layout(location = 3) in vec4 iColor;
layout(location = 4) in float iAngle;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
flat out vec4 vColor;
void main() {
    vec2 q = aCorner * 2.0 - 1.0;
    float flip = cos(iAngle * 0.7);
    q.x *= max(abs(flip), 0.15);
    float c = cos(iAngle), s = sin(iAngle);
    vec2 r = vec2(c * q.x - s * q.y, s * q.x + c * q.y) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uRight * r.x + uUp * r.y;
    // Paper does not fade like smoke: a piece stays solid until the last third of its life.
    vColor = vec4(iColor.rgb * (0.75 + 0.25 * abs(flip)), clamp(iColor.a * 3.0, 0.0, 1.0));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kConfettiFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A quad in target pixels (origin bottom left): centre plus the two half-size axes, so rotated and
// scaled elements share one path. The fragment stage draws a rounded rectangle by its distance
// field, optionally as a border ring, optionally softened into a shadow, optionally textured.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aTop;
layout(location = 6) in vec4 aBottom;
layout(location = 7) in vec4 aMode;
uniform vec2 uTarget;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vShape;
flat out vec4 vTop;
flat out vec4 vBottom;
flat out vec4 vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vTop = aTop;
    vBottom = aBottom;
    vMode = aMode;
    gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vShape;   // shapes: radius, border, softness, fill; glyphs: scale, grow, -, fill
flat in vec4 vTop;
flat in vec4 vBottom;
flat in vec4 vMode;    // 0 shape, 1 picture, 2 distance-field glyph; grey; brightness
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    // Only a partly filled element is cut on its right; a whole one keeps its soft edge and shadow,
    // which reach past its rectangle.
    float u = vLocal.x / max(vHalf.x, 1e-3) * 0.5 + 0.5;
    if (vShape.w < 1.0 && u > vShape.w) discard;
    float v = clamp(vLocal.y / max(vHalf.y, 1e-3) * 0.5 + 0.5, 0.0, 1.0);
    vec4 color = mix(vBottom, vTop, v);
    int mode = int(vMode.x + 0.5);
    // One lookup serves pictures and glyphs: a software renderer generates the code of each lookup
    // in the program, and runs every branch anyway.
    vec4 texel = texture(uTexture, vUv);
    float coverage = 1.0;
    if (mode == 2) {
        // The glyph's distance to its edge in screen pixels, positive inside; `grow` fattens it.
        float dist = (texel.a * 255.0 - 128.0) / 16.0 * vShape.x + vShape.y;
        coverage = clamp(dist + 0.5, 0.0, 1.0);
    } else {
        float r = min(vShape.x, min(vHalf.x, vHalf.y));
        float d = RoundedBox(vLocal, vHalf, r);
        float soft = max(vShape.z, 0.75);
        coverage = 1.0 - smoothstep(-soft, soft, d);
        if (vShape.y > 0.0) coverage *= smoothstep(-soft, soft, d + vShape.y);
        if (mode == 1) color *= texel;
    }
    float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(luma), vMode.y) * vMode.z;
    color.a *= coverage;
    if (color.a <= 0.0) discard;
    fragColor = vec4(color.rgb * color.a, color.a);
}
)";

// A triangle covering the viewport, made from the vertex number alone (no vertex data).
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 q = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0;
    vUv = q;
    gl_Position = vec4(q * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Done in a shader of our own rather than by a framebuffer blit: a software renderer builds its blit
// shaders anew in every process, ours come from its shader cache.
constexpr const char* kResolveFragment = R"(
uniform sampler2DMS uTexture;
uniform int uSamples;
uniform vec2 uOrigin;  // where the frame's corner lies in the framebuffer drawn into
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy - uOrigin);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uTexture, at, i);
    fragColor = sum / float(uSamples);
}
)";

}  // namespace

bool ShaderLibrary::Build(GlslDialect dialect, std::string& error) {
    Begin(dialect);
    return Finish(error);
}

void ShaderLibrary::Begin(GlslDialect dialect) {
    dialect_ = dialect;
    restBuilt_ = false;
    finished_ = false;
    lit.Begin(kMeshVertex, kLitFragment, dialect);
    plain.Begin(kMeshVertex, kPlainFragment, dialect);
    shadow.Begin(kShadowVertex, kShadowFragment, dialect);
    ui.Begin(kUiVertex, kUiFragment, dialect);
    copy.Begin(kFullScreenVertex, kCopyFragment, dialect);
    if (dialect != GlslDialect::Es30) resolve.Begin(kFullScreenVertex, kResolveFragment, dialect);
    glFlush();
}

bool ShaderLibrary::Finish(std::string& error) {
    if (finished_) return true;
    std::vector<GlShader*> programs{&lit, &plain, &shadow, &ui, &copy};
    if (dialect_ != GlslDialect::Es30) programs.push_back(&resolve);
    bool ok = true;
    // Every program is finished even after a failure, so none is left half built.
    for (GlShader* program : programs) {
        std::string why;
        if (!program->Finish(why) && ok) {
            ok = false;
            error = why;
        }
    }
    finished_ = ok;
    return ok;
}

void ShaderLibrary::BuildRest() {
    if (restBuilt_) return;
    restBuilt_ = true;
    confetti.Build(kConfettiVertex, kConfettiFragment, dialect_, restError_);
}

}  // namespace platform::gl
