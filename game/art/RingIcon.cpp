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

// The rings of the stack as one triangle soup in world space, bottom ring first, touching.
struct Stack {
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    vec3 centre{0};
    float bottom = 0;       // lowest y
    float halfWidth = 0;    // of a ring, the larger of x and z
    float tubeHalf = 0;     // half a ring's height
    float step = 0;         // between ring centres
};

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

Stack BuildStack(const engine::Mesh& ring) {
    Stack s;
    const vec3 lo = ring.boundsMin, hi = ring.boundsMax;
    const vec3 mid = (lo + hi) / 2.0f;
    s.tubeHalf = std::max((hi.y - lo.y) / 2, 1e-4f);
    s.step = 2 * s.tubeHalf;
    s.halfWidth = std::max({hi.x - mid.x, hi.z - mid.z, 1e-4f});
    for (int r = 0; r < RingIcon::kRings; ++r) {
        const vec3 shift(-mid.x, -lo.y + static_cast<float>(r) * s.step, -mid.z);
        const auto base = static_cast<uint32_t>(s.vertices.size());
        for (const engine::Vertex& v : ring.vertices) s.vertices.push_back({v.position + shift, v.normal});
        for (uint32_t i : ring.indices) s.indices.push_back(base + i);
    }
    s.bottom = 0;
    s.centre = vec3(0, s.step * RingIcon::kRings / 2, 0);
    return s;
}

// A perspective view of the stack fitted into the image: a world point goes to sample coordinates
// (x right, y down) through the camera, then a scale and an offset.
struct View {
    vec3 eye, right, up, forward;
    float scale = 1;
    vec2 offset{0};

    vec2 Lens(vec3 p) const {
        const vec3 d = p - eye;
        const float z = glm::dot(d, forward);
        return {glm::dot(d, right) / z, -glm::dot(d, up) / z};
    }
    float Depth(vec3 p) const { return glm::dot(p - eye, forward); }
    vec2 Project(vec3 p) const { return offset + scale * Lens(p); }
};

// The shadow on the ground under the stack: its centre and the points at the ends of its axes.
struct Shadow {
    vec3 centre;
    vec3 across, along;  // half axes on the ground, across the view and along it
};

Shadow GroundShadow(const Stack& s, const View& view) {
    const vec3 flat = glm::normalize(vec3(view.forward.x, 0, view.forward.z));
    const float radius = s.halfWidth * 1.25f;
    return {vec3(s.centre.x, s.bottom, s.centre.z), view.right * radius, flat * radius};
}

View FitView(const Stack& s, vec2 samples) {
    View v;
    const float elevation = glm::radians(kElevationDegrees);
    v.forward = vec3(0, -std::sin(elevation), std::cos(elevation));
    v.right = glm::normalize(glm::cross(vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    const float extent = std::max(s.halfWidth, s.step * RingIcon::kRings / 2);
    v.eye = s.centre - v.forward * (extent * 5.0f);
    vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    auto include = [&](vec3 p) {
        const vec2 q = v.Lens(p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    };
    for (const engine::Vertex& vertex : s.vertices) include(vertex.position);
    const Shadow shadow = GroundShadow(s, v);
    // The shadow's outer rim is too faint to be seen; the picture makes room for the rest of it.
    for (float k : {-0.85f, 0.85f}) {
        include(shadow.centre + k * shadow.across);
        include(shadow.centre + k * shadow.along);
    }
    const vec2 room = samples * (1 - 2 * kMargin);
    const vec2 span = glm::max(hi - lo, vec2(1e-6f));
    v.scale = std::min(room.x / span.x, room.y / span.y);
    v.offset = samples / 2.0f - v.scale * (lo + hi) / 2.0f;
    return v;
}

// What the rasteriser keeps of the nearest surface at each sample: the triangle, and where in it
// (two of its screen-space weights). Nearness is kept as the inverse of the depth (0: nothing
// there), which is what interpolates linearly across a triangle. The surface's normal and position
// are worked out afterwards, only for the samples that stay in front.
struct Sample {
    float nearness = 0;
    uint32_t triangle = 0;
    vec2 weights{0};
};

struct Samples {
    glm::ivec2 size;
    std::vector<Sample> at;

    explicit Samples(glm::ivec2 s) : size(s), at(static_cast<size_t>(s.x) * s.y) {}
    bool covered(size_t i) const { return at[i].nearness > 0; }
};

// The interpolated normal and position in triangle `t` at screen-space weights `w` (of its first two
// corners), with perspective correction.
void SurfaceAt(const Stack& s, const View& view, uint32_t t, vec2 w, vec3& normal, vec3& world) {
    const engine::Vertex* v[3] = {&s.vertices[s.indices[t]], &s.vertices[s.indices[t + 1]], &s.vertices[s.indices[t + 2]]};
    const float id0 = 1 / view.Depth(v[0]->position), id1 = 1 / view.Depth(v[1]->position), id2 = 1 / view.Depth(v[2]->position);
    const float iz = w.x * id0 + w.y * id1 + (1 - w.x - w.y) * id2;
    const float b0 = w.x * id0 / iz, b1 = w.y * id1 / iz, b2 = 1 - b0 - b1;
    normal = b0 * v[0]->normal + b1 * v[1]->normal + b2 * v[2]->normal;
    world = b0 * v[0]->position + b1 * v[1]->position + b2 * v[2]->position;
}

// An edge's function over the image, scaled so that it is a barycentric weight: 1 at the corner
// opposite the edge, 0 on the edge.
struct EdgeWeight {
    float dx, dy, at0;
    EdgeWeight(vec2 from, vec2 to, float inverseArea)
        : dx(-(to.y - from.y) * inverseArea), dy((to.x - from.x) * inverseArea),
          at0(((to.y - from.y) * from.x - (to.x - from.x) * from.y) * inverseArea) {}
};

float Edge(vec2 a, vec2 b, vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Narrows [from, to] to the pixels x whose centre has dx * (x + 0.5) + at >= 0 (allowing a little
// for rounding; the exact test is made per pixel); false when none is left.
bool Narrow(float dx, float at, int& from, int& to) {
    constexpr float kSlack = 1.0f;
    if (dx > 0) from = std::max(from, static_cast<int>(std::floor(-at / dx - 0.5f - kSlack)));
    else if (dx < 0) to = std::min(to, static_cast<int>(std::ceil(-at / dx - 0.5f + kSlack)));
    else if (at < 0) return false;
    return from <= to;
}

// Fills the triangles facing the eye with a depth test.
void Rasterise(const Stack& s, const View& view, Samples& out) {
    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
        const engine::Vertex* v[3] = {&s.vertices[s.indices[t]], &s.vertices[s.indices[t + 1]], &s.vertices[s.indices[t + 2]]};
        const vec3 faceNormal = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        if (glm::dot(faceNormal, view.eye - v[0]->position) <= 0) continue;
        vec2 p[3];
        float inverseDepth[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = view.Project(v[k]->position);
            inverseDepth[k] = 1.0f / view.Depth(v[k]->position);
        }
        const float area = Edge(p[0], p[1], p[2]);
        if (std::abs(area) < 1e-9f) continue;
        const EdgeWeight e0(p[1], p[2], 1.0f / area), e1(p[2], p[0], 1.0f / area);
        const vec2 lo = glm::min(p[0], glm::min(p[1], p[2])), hi = glm::max(p[0], glm::max(p[1], p[2]));
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))), x1 = std::min(out.size.x - 1, static_cast<int>(std::ceil(hi.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))), y1 = std::min(out.size.y - 1, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            const float row0 = e0.dy * cy + e0.at0, row1 = e1.dy * cy + e1.at0;
            // Only the run of the row inside all three edges is visited.
            int from = x0, to = x1;
            if (!Narrow(e0.dx, row0, from, to) || !Narrow(e1.dx, row1, from, to) ||
                !Narrow(-e0.dx - e1.dx, 1 - row0 - row1, from, to))
                continue;
            for (int x = from; x <= to; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float w0 = e0.dx * cx + row0, w1 = e1.dx * cx + row1, w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float iz = w0 * inverseDepth[0] + w1 * inverseDepth[1] + w2 * inverseDepth[2];
                const size_t i = static_cast<size_t>(y) * out.size.x + x;
                Sample& sample = out.at[i];
                if (iz <= sample.nearness) continue;
                sample = {iz, static_cast<uint32_t>(t), vec2(w0, w1)};
            }
        }
    }
}

// Bright colours keep their hue and leave room for highlights: values past the knee roll off softly.
vec3 Shoulder(vec3 c) {
    for (int k = 0; k < 3; ++k)
        if (c[k] > 0.78f) c[k] = 0.78f + 0.22f * (1 - std::exp(-(c[k] - 0.78f) / 0.22f));
    return c;
}

// Where two rings of the stack touch, little light gets in: a soft darkening around each seam.
float SeamOcclusion(const Stack& s, float y) {
    float nearest = std::numeric_limits<float>::max();
    for (int r = 1; r < RingIcon::kRings; ++r) nearest = std::min(nearest, std::abs(y - s.bottom - static_cast<float>(r) * s.step));
    const float d = nearest / (0.5f * s.tubeHalf);
    return 1 - 0.42f * std::exp(-d * d);
}

// The board's lighting: a hemisphere ambient, a wrapped key light, two highlights and a rim.
vec3 Shade(vec3 n, vec3 world, const View& view, const RingIcon::Surface& surface, float occlusion) {
    n = glm::normalize(n);
    const vec3 v = glm::normalize(view.eye - world);
    if (glm::dot(n, v) < 0) n = -n;
    const vec3 albedo = surface.colour;
    const float shininess = std::max(surface.shininess, 1.0f);
    const vec3 ambient = glm::mix(vec3(0.34f, 0.31f, 0.40f), vec3(0.56f, 0.60f, 0.72f), n.y * 0.5f + 0.5f);
    const float wrap = std::max((glm::dot(n, kKeyLight) + 0.4f) / 1.4f, 0.0f);
    const vec3 lightColour(1.0f, 0.97f, 0.92f);
    const float key = surface.gloss * std::pow(std::max(glm::dot(n, glm::normalize(kKeyLight + v)), 0.0f), shininess) *
                      (0.5f + shininess / 128.0f);
    const float fill = surface.gloss * 0.3f * std::pow(std::max(glm::dot(n, glm::normalize(kFillLight + v)), 0.0f), shininess * 0.5f);
    const float grazing = 1 - std::max(glm::dot(n, v), 0.0f);
    const float rim = grazing * grazing * grazing * (0.10f + 0.22f * surface.gloss);
    const vec3 colour = albedo * (ambient + wrap * lightColour * 0.58f) * occlusion + (key + fill) * lightColour * occlusion +
                        rim * glm::mix(vec3(1), albedo, 0.4f);
    return Shoulder(colour);
}

// Soft shadow coverage at an image pixel: full in the middle of the ellipse, fading out at its rim.
float ShadowAt(vec2 p, vec2 centre, vec2 across, vec2 along) {
    // The ellipse's axes in the image need not be square to the pixel grid; solve p = c + a*u + b*w.
    const float det = across.x * along.y - across.y * along.x;
    if (std::abs(det) < 1e-9f) return 0;
    const vec2 d = p - centre;
    const float u = (d.x * along.y - d.y * along.x) / det, w = (across.x * d.y - across.y * d.x) / det;
    const float r = std::sqrt(u * u + w * w);
    const float t = std::clamp((r - 0.6f) / 0.4f, 0.0f, 1.0f);
    return kShadowAlpha * (1 - t * t * (3 - 2 * t));
}

// One image pixel of the rings: the samples it covers, shaded once per triangle they fall on (as a
// multisampled GPU does), so the cost follows the edges in the pixel rather than its samples.
struct Coverage {
    vec3 colour{0};
    int samples = 0;
};

Coverage Resolve(const Samples& s, const Stack& stack, const View& view, const RingIcon::Surface& surface, glm::ivec2 at, int k) {
    struct Group {
        uint32_t triangle;
        vec2 weights;  // summed over the group's samples
        int count;
    };
    Group groups[16];
    int used = 0;
    Coverage c;
    for (int sy = 0; sy < k; ++sy)
        for (int sx = 0; sx < k; ++sx) {
            const size_t i = static_cast<size_t>(at.y + sy) * s.size.x + static_cast<size_t>(at.x + sx);
            if (!s.covered(i)) continue;
            ++c.samples;
            int g = 0;
            const Sample& sample = s.at[i];
            while (g < used && groups[g].triangle != sample.triangle) ++g;
            if (g == used) groups[used++] = {sample.triangle, vec2(0), 0};
            groups[g].weights += sample.weights;
            ++groups[g].count;
        }
    // Each triangle is shaded at the centre of the samples it covers.
    for (int g = 0; g < used; ++g) {
        vec3 normal, world;
        SurfaceAt(stack, view, groups[g].triangle, groups[g].weights / static_cast<float>(groups[g].count), normal, world);
        c.colour += static_cast<float>(groups[g].count) * Shade(normal, world, view, surface, SeamOcclusion(stack, world.y));
    }
    if (c.samples) c.colour /= static_cast<float>(c.samples);
    return c;
}

void Put(uint8_t* px, vec3 colour, float alpha) {
    for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(colour[k], 0.0f, 1.0f) * 255));
    px[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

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
    const View view = FitView(stack, vec2(pixels * k));
    Samples samples(pixels * k);
    Rasterise(stack, view, samples);

    const Shadow shadow = GroundShadow(stack, view);
    const float toPixels = 1.0f / static_cast<float>(k);
    const vec2 shadowCentre = view.Project(shadow.centre) * toPixels;
    const vec2 across = view.Project(shadow.centre + shadow.across) * toPixels - shadowCentre;
    const vec2 along = view.Project(shadow.centre + shadow.along) * toPixels - shadowCentre;

    engine::RgbaImage image;
    image.size = pixels;
    image.pixels.assign(static_cast<size_t>(pixels.x) * pixels.y * 4, 0);
    const float perPixel = 1.0f / static_cast<float>(k * k);
    for (int y = 0; y < pixels.y; ++y)
        for (int x = 0; x < pixels.x; ++x) {
            const Coverage ring = Resolve(samples, stack, view, surface, {x * k, y * k}, k);
            const float ringAlpha = static_cast<float>(ring.samples) * perPixel;
            const float shadowAlpha = ShadowAt(vec2(x + 0.5f, y + 0.5f), shadowCentre, across, along);
            // The ring over its shadow; the shadow's colour is a deep violet rather than black.
            const float alpha = ringAlpha + shadowAlpha * (1 - ringAlpha);
            const vec3 shade(0.16f, 0.12f, 0.26f);
            const vec3 colour = alpha > 0 ? (ring.colour * ringAlpha + shade * shadowAlpha * (1 - ringAlpha)) / alpha : shade;
            Put(&image.pixels[(static_cast<size_t>(y) * pixels.x + x) * 4], colour, alpha);
        }
    return image;
}

}  // namespace game
