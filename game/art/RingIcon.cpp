#include "game/art/RingIcon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/MeshFactory.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

using glm::vec2;
using glm::vec3;

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The board's key light and its fill, so an icon is lit like the rings in play.
const vec3 kKeyLight = glm::normalize(vec3(-0.45f, 0.85f, -0.55f));
const vec3 kFillLight = glm::normalize(vec3(0.75f, 0.3f, -0.6f));
constexpr float kElevationDegrees = 40;  // the view looks down on the stack by this much
constexpr float kMargin = 0.03f;         // of the image, on each side
constexpr float kShadowAlpha = 0.30f;
const vec3 kShadowColour(0.16f, 0.12f, 0.26f);  // a deep violet rather than black

engine::Mesh Geometry(const engine::Mesh& mesh) {
    engine::Mesh ring;
    if (mesh.vertices.empty()) {
        ring.shape = mesh.shape;
        engine::MeshFactory::Generate(ring);
    } else {
        ring = mesh;
        ring.ComputeBounds();
    }
    return ring;
}

// The rings of the stack in world space, bottom ring first, touching, standing on y = 0.
struct Stack {
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    float halfWidth = 0;  // of a ring, the larger of x and z
    float tubeHalf = 0;   // half a ring's height
    float step = 0;       // between ring centres
    vec3 centre() const { return {0, step * RingIcon::kRings / 2, 0}; }
};

Stack BuildStack(const engine::Mesh& ring) {
    Stack s;
    const vec3 lo = ring.boundsMin, hi = ring.boundsMax, mid = (lo + hi) / 2.0f;
    s.tubeHalf = std::max((hi.y - lo.y) / 2, 1e-4f);
    s.step = 2 * s.tubeHalf;
    s.halfWidth = std::max({hi.x - mid.x, hi.z - mid.z, 1e-4f});
    for (int r = 0; r < RingIcon::kRings; ++r) {
        const vec3 shift(-mid.x, -lo.y + static_cast<float>(r) * s.step, -mid.z);
        const auto base = static_cast<uint32_t>(s.vertices.size());
        for (const engine::Vertex& v : ring.vertices) s.vertices.push_back({v.position + shift, v.normal});
        for (uint32_t i : ring.indices) s.indices.push_back(base + i);
    }
    return s;
}

// Looking down at the stack from the front, without perspective (an icon this small shows none): a
// world point goes to sample coordinates (x right, y down) and a depth (smaller is nearer).
struct View {
    vec3 right, up, forward;
    float scale = 1;
    vec2 offset{0};

    View() {
        const float elevation = glm::radians(kElevationDegrees);
        forward = vec3(0, -std::sin(elevation), std::cos(elevation));
        right = glm::normalize(glm::cross(vec3(0, 1, 0), forward));
        up = glm::cross(forward, right);
    }
    vec2 Lens(vec3 p) const { return {glm::dot(p, right), -glm::dot(p, up)}; }
    vec2 Project(vec3 p) const { return offset + scale * Lens(p); }
    float Depth(vec3 p) const { return glm::dot(p, forward); }
};

// The shadow on the ground under the stack: its centre and half axes, across the view and along it.
struct Shadow {
    vec3 centre, across, along;
};

Shadow GroundShadow(const Stack& s, const View& view) {
    const vec3 flat = glm::normalize(vec3(view.forward.x, 0, view.forward.z));
    const float radius = s.halfWidth * 1.25f;
    return {vec3(0), view.right * radius, flat * radius};
}

// Scales and centres the view so the stack and the visible part of its shadow fill `samples`.
void Fit(const Stack& s, vec2 samples, View& view) {
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    auto include = [&](vec3 p) {
        lo = glm::min(lo, view.Lens(p));
        hi = glm::max(hi, view.Lens(p));
    };
    for (const engine::Vertex& vertex : s.vertices) include(vertex.position);
    // The shadow's outer rim is too faint to be seen; the picture makes room for the rest of it.
    const Shadow shadow = GroundShadow(s, view);
    for (float k : {-0.85f, 0.85f}) {
        include(shadow.centre + k * shadow.across);
        include(shadow.centre + k * shadow.along);
    }
    const vec2 room = samples * (1 - 2 * kMargin);
    const vec2 span = glm::max(hi - lo, vec2(1e-6f));
    view.scale = std::min(room.x / span.x, room.y / span.y);
    view.offset = samples / 2.0f - view.scale * (lo + hi) / 2.0f;
}

// Bright colours keep their hue and leave room for highlights: values past the knee roll off softly.
vec3 Shoulder(vec3 c) {
    constexpr float kKnee = 0.78f, kHeadroom = 0.22f;
    for (int k = 0; k < 3; ++k)
        if (c[k] > kKnee) c[k] = kKnee + kHeadroom * (1 - std::exp(-(c[k] - kKnee) / kHeadroom));
    return c;
}

// Where two rings of the stack touch, little light gets in: a soft darkening around each seam.
float SeamOcclusion(const Stack& s, float y) {
    float nearest = std::numeric_limits<float>::max();
    for (int r = 1; r < RingIcon::kRings; ++r) nearest = std::min(nearest, std::abs(y - static_cast<float>(r) * s.step));
    const float d = nearest / s.tubeHalf;
    return 1 - 0.42f * std::exp(-4 * d * d);
}

// The board's lighting at one corner: a hemisphere ambient, a wrapped key light, two highlights and
// a rim.
vec3 Shade(vec3 n, vec3 toEye, const RingIcon::Surface& surface, float occlusion) {
    n = glm::normalize(n);
    if (glm::dot(n, toEye) < 0) n = -n;
    const float shininess = std::max(surface.shininess, 1.0f);
    const vec3 ambient = glm::mix(vec3(0.34f, 0.31f, 0.40f), vec3(0.56f, 0.60f, 0.72f), n.y * 0.5f + 0.5f);
    const float wrap = std::max((glm::dot(n, kKeyLight) + 0.4f) / 1.4f, 0.0f);
    const vec3 lightColour(1.0f, 0.97f, 0.92f);
    const float key = surface.gloss * std::pow(std::max(glm::dot(n, glm::normalize(kKeyLight + toEye)), 0.0f), shininess) *
                      (0.5f + shininess / 128.0f);
    const float fill = surface.gloss * 0.3f * std::pow(std::max(glm::dot(n, glm::normalize(kFillLight + toEye)), 0.0f), shininess * 0.5f);
    const float grazing = 1 - std::max(glm::dot(n, toEye), 0.0f);
    const float rim = grazing * grazing * grazing * (0.10f + 0.22f * surface.gloss);
    const vec3 colour = surface.colour * (ambient + wrap * lightColour * 0.58f) * occlusion +
                        (key + fill) * lightColour * occlusion + rim * glm::mix(vec3(1), surface.colour, 0.4f);
    return Shoulder(colour);
}

// One corner of the stack as drawn: where it lands in the samples, its depth and its lit colour.
struct Corner {
    vec2 at;
    float depth;
    vec3 colour;
};

// The nearest surface at each sample, as a depth buffer and a colour buffer.
struct Samples {
    glm::ivec2 size;
    std::vector<float> depth;
    std::vector<vec3> colour;

    explicit Samples(glm::ivec2 s)
        : size(s), depth(static_cast<size_t>(s.x) * s.y, std::numeric_limits<float>::max()), colour(depth.size()) {}
    bool covered(size_t i) const { return depth[i] != std::numeric_limits<float>::max(); }
};

float Edge(vec2 a, vec2 b, vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The weight of the corner opposite the edge from `a` to `b` at a sample point, as a plane over the
// samples: 1 at that corner, 0 on the edge.
struct Weight {
    float dx, dy, at0;
    float across;  // 1 / dx, or 0 when the weight does not change along a row
    Weight(float x, float y, float a) : dx(x), dy(y), at0(a), across(x != 0 ? 1 / x : 0) {}
    Weight(vec2 a, vec2 b, float inverseArea)
        : Weight((a.y - b.y) * inverseArea, (b.x - a.x) * inverseArea, (a.x * b.y - a.y * b.x) * inverseArea) {}
    // Narrows [from, to] on the row where the weight is `row` at x = 0 to the samples whose centre
    // (x + 0.5) gives it no less than 0, with a twentieth of a sample to spare for rounding (the
    // exact test is made per sample); false when none is left.
    bool Narrow(float row, int& from, int& to) const {
        if (dx > 0) from = std::max(from, static_cast<int>(std::ceil(-row * across - 0.55f)));
        else if (dx < 0) to = std::min(to, static_cast<int>(std::floor(-row * across - 0.45f)));
        else if (row < 0) return false;
        return from <= to;
    }
};

// Fills the samples whose centre lies in the triangle, where it is nearer than what is there, with
// the corners' depths and colours blended across it. Only the run of each row inside the triangle is
// visited, so thin triangles cost what they cover.
void Rasterise(const Corner& a, const Corner& b, const Corner& c, Samples& out) {
    const float area = Edge(a.at, b.at, c.at);
    if (std::abs(area) < 1e-9f) return;
    const Weight wa(b.at, c.at, 1 / area), wb(c.at, a.at, 1 / area);
    const Weight wc(-wa.dx - wb.dx, -wa.dy - wb.dy, 1 - wa.at0 - wb.at0);
    const vec2 lo = glm::min(a.at, glm::min(b.at, c.at)), hi = glm::max(a.at, glm::max(b.at, c.at));
    const glm::ivec2 from = glm::max(glm::ivec2(0), glm::ivec2(glm::floor(lo)));
    const glm::ivec2 to = glm::min(out.size - 1, glm::ivec2(glm::ceil(hi)));
    for (int y = from.y; y <= to.y; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const float rowA = wa.dy * cy + wa.at0, rowB = wb.dy * cy + wb.at0, rowC = wc.dy * cy + wc.at0;
        int x0 = from.x, x1 = to.x;
        if (!wa.Narrow(rowA, x0, x1) || !wb.Narrow(rowB, x0, x1) || !wc.Narrow(rowC, x0, x1)) continue;
        for (int x = x0; x <= x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float ka = wa.dx * cx + rowA, kb = wb.dx * cx + rowB, kc = 1 - ka - kb;
            if (ka < 0 || kb < 0 || kc < 0) continue;
            const size_t i = static_cast<size_t>(y) * out.size.x + x;
            const float depth = ka * a.depth + kb * b.depth + kc * c.depth;
            if (depth >= out.depth[i]) continue;
            out.depth[i] = depth;
            out.colour[i] = ka * a.colour + kb * b.colour + kc * c.colour;
        }
    }
}

// Soft shadow coverage at an image pixel: full in the middle of the ellipse, fading out at its rim.
struct ShadowShape {
    vec2 centre, across, along;  // in image pixels
    float inverseDet = 0;

    ShadowShape(vec2 c, vec2 a, vec2 b) : centre(c), across(a), along(b) {
        const float det = across.x * along.y - across.y * along.x;
        if (std::abs(det) >= 1e-9f) inverseDet = 1 / det;
    }
    float At(vec2 p) const {
        if (inverseDet == 0) return 0;
        // The ellipse's axes in the image need not be square to the pixel grid; solve p = c + a*u + b*w.
        const vec2 d = p - centre;
        const float u = (d.x * along.y - d.y * along.x) * inverseDet, w = (across.x * d.y - across.y * d.x) * inverseDet;
        const float r2 = u * u + w * w;
        if (r2 >= 1) return 0;
        const float t = std::clamp((std::sqrt(r2) - 0.6f) / 0.4f, 0.0f, 1.0f);
        return kShadowAlpha * (1 - t * t * (3 - 2 * t));
    }
};

uint8_t Level(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

std::optional<RingIcon::Request> RingIcon::Parse(const std::string& name) {
    const std::string ui = "Model/UI/", colour = "Icon/Color_", plain = "Icon/";
    if (name.rfind(ui, 0) == 0 && AllDigits(name.substr(ui.size()))) return Request{"0" + name.substr(ui.size()), true};
    if (name.rfind(colour, 0) == 0 && AllDigits(name.substr(colour.size()))) return Request{name.substr(colour.size()), true};
    if (name.rfind(plain, 0) == 0 && AllDigits(name.substr(plain.size()))) return Request{name.substr(plain.size()), false};
    return std::nullopt;
}

engine::RgbaImage RingIcon::Paint(const engine::Resources& resources, const std::string& spriteName, glm::ivec2 pixels) {
    const std::optional<Request> request = Parse(spriteName);
    if (!request) return {};
    const auto mesh = resources.meshes().find("Model/Meshes/ShopItem_" + request->suffix);
    if (mesh == resources.meshes().end() || !mesh->second) return {};
    Surface surface;
    surface.colour = kPlainColour;
    if (auto m = resources.materials().find("Model/Materials/ShopItem_" + request->suffix);
        m != resources.materials().end() && m->second) {
        if (request->colour) surface.colour = vec3(m->second->color);
        surface.gloss = m->second->gloss;
        surface.shininess = m->second->shininess;
    }
    return PaintStack(*mesh->second, surface, pixels);
}

engine::RgbaImage RingIcon::PaintStack(const engine::Mesh& mesh, const Surface& surface, glm::ivec2 pixels) {
    const Stack stack = BuildStack(Geometry(mesh));
    if (stack.indices.empty()) return {};
    pixels = glm::clamp(pixels, glm::ivec2(8), glm::ivec2(1024));
    // Supersampled like the board (four samples a pixel); small icons take nine, so their edges stay
    // as smooth.
    const int k = std::max(pixels.x, pixels.y) <= 96 ? 3 : 2;
    View view;
    Fit(stack, vec2(pixels * k), view);

    // Lit once per corner: the rings' facets are small in the picture.
    std::vector<Corner> corners;
    corners.reserve(stack.vertices.size());
    for (const engine::Vertex& v : stack.vertices)
        corners.push_back({view.Project(v.position), view.Depth(v.position),
                           Shade(v.normal, -view.forward, surface, SeamOcclusion(stack, v.position.y))});
    Samples samples(pixels * k);
    for (size_t t = 0; t + 2 < stack.indices.size(); t += 3) {
        const engine::Vertex &a = stack.vertices[stack.indices[t]], &b = stack.vertices[stack.indices[t + 1]],
                             &c = stack.vertices[stack.indices[t + 2]];
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), view.forward) >= 0) continue;  // faces away
        Rasterise(corners[stack.indices[t]], corners[stack.indices[t + 1]], corners[stack.indices[t + 2]], samples);
    }

    const Shadow ground = GroundShadow(stack, view);
    const float toPixels = 1.0f / static_cast<float>(k);
    const vec2 shadowCentre = view.Project(ground.centre) * toPixels;
    const ShadowShape shadow(shadowCentre, view.Project(ground.centre + ground.across) * toPixels - shadowCentre,
                             view.Project(ground.centre + ground.along) * toPixels - shadowCentre);

    engine::RgbaImage image;
    image.size = pixels;
    image.pixels.assign(static_cast<size_t>(pixels.x) * pixels.y * 4, 0);
    for (int y = 0; y < pixels.y; ++y)
        for (int x = 0; x < pixels.x; ++x) {
            vec3 ring(0);
            int covered = 0;
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    const size_t i = static_cast<size_t>(y * k + sy) * samples.size.x + (x * k + sx);
                    if (!samples.covered(i)) continue;
                    ring += samples.colour[i];
                    ++covered;
                }
            if (covered) ring /= static_cast<float>(covered);
            // The rings over their shadow.
            const float ringAlpha = static_cast<float>(covered) / static_cast<float>(k * k);
            const float shadowAlpha = covered == k * k ? 0 : shadow.At(vec2(x + 0.5f, y + 0.5f));
            const float alpha = ringAlpha + shadowAlpha * (1 - ringAlpha);
            const vec3 colour = alpha > 0 ? (ring * ringAlpha + kShadowColour * shadowAlpha * (1 - ringAlpha)) / alpha : kShadowColour;
            uint8_t* px = &image.pixels[(static_cast<size_t>(y) * pixels.x + x) * 4];
            for (int c = 0; c < 3; ++c) px[c] = Level(colour[c]);
            px[3] = Level(alpha);
        }
    return image;
}

}  // namespace game
