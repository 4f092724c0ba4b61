#include "game/art/RingIcon.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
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
constexpr unsigned kThreads = 4;  // at most, for one picture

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

// A curve of one variable read from a table made once per picture, with linear interpolation:
// pow and exp cost many times a lookup, and over a thousand steps the table stays within a small
// fraction of one level of 255 of the exact curve. Below 0 it holds the first value, past its end the
// last (the curves it holds level off there).
class Table {
public:
    template <typename F>
    Table(F f, float end, int steps) : scale_(static_cast<float>(steps) / end), values_(static_cast<size_t>(steps) + 1) {
        for (int i = 0; i <= steps; ++i) values_[static_cast<size_t>(i)] = f(static_cast<float>(i) / scale_);
    }
    float operator()(float x) const {
        const int last = static_cast<int>(values_.size()) - 1;
        const float at = std::clamp(x * scale_, 0.0f, static_cast<float>(last));
        const int i = std::min(static_cast<int>(at), last - 1);
        const float below = values_[static_cast<size_t>(i)], above = values_[static_cast<size_t>(i) + 1];
        return below + (at - static_cast<float>(i)) * (above - below);
    }

private:
    float scale_;
    std::vector<float> values_;
};

// The curves of the lighting: the two highlights' falloffs, the tone curve's soft roll-off and the
// darkening at the seams. The careful painter works them out exactly, the quick one reads tables.
class Curves {
public:
    static constexpr float kKnee = 0.78f, kHeadroom = 0.22f;  // the tone curve: linear up to the knee

    Curves(float shininess, bool exact)
        : shininess_(std::max(shininess, 1.0f)), exact_(exact),
          key_([this](float c) { return std::pow(c, shininess_); }, 1, exact ? 1 : 1024),
          fill_([this](float c) { return std::pow(c, shininess_ * 0.5f); }, 1, exact ? 1 : 1024),
          shoulder_(RollOff, 8 * kHeadroom, exact ? 1 : 512), seam_(Seam, 2, exact ? 1 : 512) {}

    float shininess() const { return shininess_; }
    // The key and fill highlights at the cosine between the normal and the half vector (>= 0).
    float Key(float cosine) const { return exact_ ? std::pow(cosine, shininess_) : key_(cosine); }
    float Fill(float cosine) const { return exact_ ? std::pow(cosine, shininess_ * 0.5f) : fill_(cosine); }
    // How much of the headroom a value `excess` past the knee takes.
    float Shoulder(float excess) const { return exact_ ? RollOff(excess) : shoulder_(excess); }
    // The darkening at `d` tube half-heights from a seam, as a factor of the light.
    float Occlusion(float d) const { return exact_ ? Seam(d) : seam_(d); }

private:
    static float RollOff(float excess) { return kHeadroom * (1 - std::exp(-excess / kHeadroom)); }
    static float Seam(float d) { return 1 - 0.42f * std::exp(-4 * d * d); }
    float shininess_;
    bool exact_;
    Table key_, fill_, shoulder_, seam_;
};

// Where each corner of the stack lands in the samples, and its nearness: the inverse of its depth,
// which is what interpolates linearly across a triangle.
struct Corner {
    vec2 at;
    float nearness;
};

std::vector<Corner> Corners(const Stack& s, const View& view) {
    std::vector<Corner> corners;
    corners.reserve(s.vertices.size());
    for (const engine::Vertex& v : s.vertices) corners.push_back({view.Project(v.position), 1.0f / view.Depth(v.position)});
    return corners;
}

// What the rasteriser keeps of the nearest surface at each sample: the triangle, and where in it
// (two of its screen-space weights), with its nearness (0: nothing there). The surface's normal and
// position are worked out afterwards, only for the samples that stay in front.
struct Sample {
    float nearness = 0;
    uint32_t triangle = 0;
    vec2 weights{0};
};

// The samples of a band of the picture's rows: `rows` rows of samples from row `top`. A painting
// thread keeps one and reuses it band after band.
struct Samples {
    int width = 0, top = 0, rows = 0;
    std::vector<Sample> at;

    void Reset(int w, int t, int r) {
        width = w, top = t, rows = r;
        at.assign(static_cast<size_t>(w) * r, Sample{});
    }
    bool covered(size_t i) const { return at[i].nearness > 0; }
    size_t index(int x, int y) const { return static_cast<size_t>(y - top) * width + x; }
};

// The interpolated normal and position in triangle `t` at screen-space weights `w` (of its first two
// corners), with perspective correction.
void SurfaceAt(const Stack& s, const std::vector<Corner>& corners, uint32_t t, vec2 w, vec3& normal, vec3& world) {
    const uint32_t i0 = s.indices[t], i1 = s.indices[t + 1], i2 = s.indices[t + 2];
    const float id0 = corners[i0].nearness, id1 = corners[i1].nearness, id2 = corners[i2].nearness;
    const float iz = w.x * id0 + w.y * id1 + (1 - w.x - w.y) * id2;
    const float b0 = w.x * id0 / iz, b1 = w.y * id1 / iz, b2 = 1 - b0 - b1;
    const engine::Vertex &v0 = s.vertices[i0], &v1 = s.vertices[i1], &v2 = s.vertices[i2];
    normal = b0 * v0.normal + b1 * v1.normal + b2 * v2.normal;
    world = b0 * v0.position + b1 * v1.position + b2 * v2.position;
}

float Edge(vec2 a, vec2 b, vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// An edge's function over the samples, scaled so that it is a barycentric weight: 1 at the corner
// opposite the edge, 0 on the edge. `across` is the inverse of its step along x (0 when flat).
struct EdgeWeight {
    float dx = 0, dy = 0, at0 = 0, across = 0;
    EdgeWeight() = default;
    EdgeWeight(float x, float y, float a) : dx(x), dy(y), at0(a), across(x != 0 ? 1 / x : 0) {}
    EdgeWeight(vec2 from, vec2 to, float inverseArea)
        : EdgeWeight(-(to.y - from.y) * inverseArea, (to.x - from.x) * inverseArea,
                     ((to.y - from.y) * from.x - (to.x - from.x) * from.y) * inverseArea) {}
    float Row(float y) const { return dy * y + at0; }
};

// A triangle facing the eye, set up once for every band it reaches: the weights of two of its edges
// (the third is what they leave of 1), its corners' nearness and the samples its box spans.
struct Triangle {
    uint32_t first = 0;  // its first index in the stack
    EdgeWeight e0, e1, e2;
    vec3 nearness{0};
    glm::ivec2 lo{0}, hi{0};
};

std::vector<Triangle> FacingTriangles(const Stack& s, const View& view, const std::vector<Corner>& corners, glm::ivec2 size) {
    std::vector<Triangle> triangles;
    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
        const uint32_t i[3] = {s.indices[t], s.indices[t + 1], s.indices[t + 2]};
        const vec3 a = s.vertices[i[0]].position, b = s.vertices[i[1]].position, c = s.vertices[i[2]].position;
        if (glm::dot(glm::cross(b - a, c - a), view.eye - a) <= 0) continue;
        const vec2 p0 = corners[i[0]].at, p1 = corners[i[1]].at, p2 = corners[i[2]].at;
        const float area = Edge(p0, p1, p2);
        if (std::abs(area) < 1e-9f) continue;
        Triangle tri;
        tri.first = static_cast<uint32_t>(t);
        tri.e0 = EdgeWeight(p1, p2, 1.0f / area);
        tri.e1 = EdgeWeight(p2, p0, 1.0f / area);
        tri.e2 = EdgeWeight(-tri.e0.dx - tri.e1.dx, -tri.e0.dy - tri.e1.dy, 1 - tri.e0.at0 - tri.e1.at0);
        tri.nearness = vec3(corners[i[0]].nearness, corners[i[1]].nearness, corners[i[2]].nearness);
        const vec2 lo = glm::min(p0, glm::min(p1, p2)), hi = glm::max(p0, glm::max(p1, p2));
        tri.lo = glm::max(glm::ivec2(0), glm::ivec2(glm::floor(lo)));
        tri.hi = glm::min(size - 1, glm::ivec2(glm::ceil(hi)));
        if (tri.lo.x <= tri.hi.x && tri.lo.y <= tri.hi.y) triangles.push_back(tri);
    }
    return triangles;
}

// Narrows [from, to] to the samples x whose centre has the edge's weight >= 0 on the row where it is
// `at` at x = 0 (allowing a little for rounding; the exact test is made per sample); false when none
// is left.
bool Narrow(const EdgeWeight& e, float at, int& from, int& to) {
    constexpr float kSlack = 1.0f;
    if (e.dx > 0) from = std::max(from, static_cast<int>(std::floor(-at * e.across - 0.5f - kSlack)));
    else if (e.dx < 0) to = std::min(to, static_cast<int>(std::ceil(-at * e.across - 0.5f + kSlack)));
    else if (at < 0) return false;
    return from <= to;
}

// Fills the band's samples from the triangles `list` names, nearest in front.
void Rasterise(const std::vector<Triangle>& triangles, const std::vector<uint32_t>& list, Samples& out) {
    for (uint32_t which : list) {
        const Triangle& tri = triangles[which];
        const int y0 = std::max(tri.lo.y, out.top), y1 = std::min(tri.hi.y, out.top + out.rows - 1);
        for (int y = y0; y <= y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            const float row0 = tri.e0.Row(cy), row1 = tri.e1.Row(cy), row2 = tri.e2.Row(cy);
            // Only the run of the row inside all three edges is visited.
            int from = tri.lo.x, to = tri.hi.x;
            if (!Narrow(tri.e0, row0, from, to) || !Narrow(tri.e1, row1, from, to) || !Narrow(tri.e2, row2, from, to)) continue;
            Sample* row = &out.at[out.index(0, y)];
            for (int x = from; x <= to; ++x) {
                const float cx = static_cast<float>(x) + 0.5f;
                const float w0 = tri.e0.dx * cx + row0, w1 = tri.e1.dx * cx + row1, w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float iz = w0 * tri.nearness[0] + w1 * tri.nearness[1] + w2 * tri.nearness[2];
                Sample& sample = row[x];
                if (iz <= sample.nearness) continue;
                sample = {iz, tri.first, vec2(w0, w1)};
            }
        }
    }
}

// Bright colours keep their hue and leave room for highlights: values past the knee roll off softly.
vec3 Shoulder(vec3 c, const Curves& curves) {
    for (int k = 0; k < 3; ++k)
        if (c[k] > Curves::kKnee) c[k] = Curves::kKnee + curves.Shoulder(c[k] - Curves::kKnee);
    return c;
}

// Where two rings of the stack touch, little light gets in: a soft darkening around each seam.
float SeamOcclusion(const Stack& s, const Curves& curves, float y) {
    float nearest = std::numeric_limits<float>::max();
    for (int r = 1; r < RingIcon::kRings; ++r) nearest = std::min(nearest, std::abs(y - s.bottom - static_cast<float>(r) * s.step));
    return curves.Occlusion(nearest / s.tubeHalf);
}

// The board's lighting: a hemisphere ambient, a wrapped key light, two highlights and a rim.
vec3 Shade(vec3 n, vec3 world, const View& view, const RingIcon::Surface& surface, const Curves& curves, float occlusion) {
    n = glm::normalize(n);
    const vec3 v = glm::normalize(view.eye - world);
    if (glm::dot(n, v) < 0) n = -n;
    const vec3 albedo = surface.colour;
    const float shininess = curves.shininess();
    const vec3 ambient = glm::mix(vec3(0.34f, 0.31f, 0.40f), vec3(0.56f, 0.60f, 0.72f), n.y * 0.5f + 0.5f);
    const float wrap = std::max((glm::dot(n, kKeyLight) + 0.4f) / 1.4f, 0.0f);
    const vec3 lightColour(1.0f, 0.97f, 0.92f);
    const float key = surface.gloss * curves.Key(std::max(glm::dot(n, glm::normalize(kKeyLight + v)), 0.0f)) *
                      (0.5f + shininess / 128.0f);
    const float fill = surface.gloss * 0.3f * curves.Fill(std::max(glm::dot(n, glm::normalize(kFillLight + v)), 0.0f));
    const float grazing = 1 - std::max(glm::dot(n, v), 0.0f);
    const float rim = grazing * grazing * grazing * (0.10f + 0.22f * surface.gloss);
    const vec3 colour = albedo * (ambient + wrap * lightColour * 0.58f) * occlusion + (key + fill) * lightColour * occlusion +
                        rim * glm::mix(vec3(1), albedo, 0.4f);
    return Shoulder(colour, curves);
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

// One image pixel of the rings: the samples it covers, shaded once per triangle they fall on (as a
// multisampled GPU does), so the cost follows the edges in the pixel rather than its samples.
struct Coverage {
    vec3 colour{0};
    int samples = 0;
};

struct Painting {
    const Stack& stack;
    const View& view;
    const RingIcon::Surface& surface;
    const Curves& curves;
    const std::vector<Corner>& corners;
    int k;
};

Coverage Resolve(const Samples& s, const Painting& p, glm::ivec2 at) {
    struct Group {
        uint32_t triangle;
        vec2 weights;  // summed over the group's samples
        int count;
    };
    Group groups[16];
    int used = 0;
    Coverage c;
    for (int sy = 0; sy < p.k; ++sy)
        for (int sx = 0; sx < p.k; ++sx) {
            const size_t i = s.index(at.x + sx, at.y + sy);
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
        SurfaceAt(p.stack, p.corners, groups[g].triangle, groups[g].weights / static_cast<float>(groups[g].count), normal, world);
        c.colour += static_cast<float>(groups[g].count) *
                    Shade(normal, world, p.view, p.surface, p.curves, SeamOcclusion(p.stack, p.curves, world.y));
    }
    if (c.samples) c.colour /= static_cast<float>(c.samples);
    return c;
}

uint8_t Level(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

void Put(uint8_t* px, vec3 colour, float alpha) {
    for (int k = 0; k < 3; ++k) px[k] = Level(colour[k]);
    px[3] = Level(alpha);
}

// Runs paint(b) for every band b on `threads` threads, the caller's among them, each taking the next
// band left; each thread has its own samples. Where no thread can be started (a browser build
// without threads), the caller paints every band.
template <typename Paint>
void ForEachBand(int bands, int threads, const Paint& paint) {
    std::atomic<int> next{0};
    auto work = [&] {
        Samples samples;
        for (int b = next++; b < bands; b = next++) paint(b, samples);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, bands); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

// Which triangles reach into each band of `bandRows` sample rows, each list in the mesh's order (so
// that where two surfaces are equally near, the same one wins in every band).
std::vector<std::vector<uint32_t>> Bands(const std::vector<Triangle>& triangles, int bandRows, int bands) {
    std::vector<std::vector<uint32_t>> lists(static_cast<size_t>(bands));
    for (size_t t = 0; t < triangles.size(); ++t)
        for (int b = triangles[t].lo.y / bandRows; b <= triangles[t].hi.y / bandRows && b < bands; ++b)
            lists[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(t));
    return lists;
}

// The image rows [top, bottom) of the rings over their shadow.
void PaintRows(const Painting& p, const std::vector<Triangle>& triangles, const std::vector<uint32_t>& list, const ShadowShape& shadow,
               int top, int bottom, Samples& kept, engine::RgbaImage& image) {
    const int k = p.k;
    // Worked on as a local (the buffer is only borrowed), so the compiler knows the picture's bytes
    // written below are not the samples' bookkeeping and need not reload it after every pixel.
    Samples samples = std::move(kept);
    samples.Reset(image.size.x * k, top * k, (bottom - top) * k);
    Rasterise(triangles, list, samples);
    const float perPixel = 1.0f / static_cast<float>(k * k);
    // The shadow's colour is a deep violet rather than black.
    const vec3 shade(0.16f, 0.12f, 0.26f);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.size.x; ++x) {
            const Coverage ring = Resolve(samples, p, {x * k, y * k});
            const float ringAlpha = static_cast<float>(ring.samples) * perPixel;
            // The ring over its shadow.
            const float shadowAlpha = ring.samples == k * k ? 0 : shadow.At(vec2(x + 0.5f, y + 0.5f));
            const float alpha = ringAlpha + shadowAlpha * (1 - ringAlpha);
            const vec3 colour = alpha > 0 ? (ring.colour * ringAlpha + shade * shadowAlpha * (1 - ringAlpha)) / alpha : shade;
            Put(&image.pixels[(static_cast<size_t>(y) * image.size.x + x) * 4], colour, alpha);
        }
    kept = std::move(samples);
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

engine::RgbaImage RingIcon::PaintStack(const engine::Mesh& mesh, const Surface& surface, glm::ivec2 pixels, Care care) {
    const Stack stack = BuildStack(Geometry(mesh));
    if (stack.indices.empty()) return {};
    pixels = glm::clamp(pixels, glm::ivec2(8), glm::ivec2(1024));
    // Supersampled like the board (four samples a pixel); small icons take nine, so their edges stay
    // as smooth.
    const int k = std::max(pixels.x, pixels.y) <= 96 ? 3 : 2;
    const View view = FitView(stack, vec2(pixels * k));
    const std::vector<Corner> corners = Corners(stack, view);
    const std::vector<Triangle> triangles = FacingTriangles(stack, view, corners, pixels * k);
    const Curves curves(surface.shininess, care == Care::Careful);
    const Painting painting{stack, view, surface, curves, corners, k};

    const Shadow ground = GroundShadow(stack, view);
    const float toPixels = 1.0f / static_cast<float>(k);
    const vec2 shadowCentre = view.Project(ground.centre) * toPixels;
    const ShadowShape shadow(shadowCentre, view.Project(ground.centre + ground.across) * toPixels - shadowCentre,
                             view.Project(ground.centre + ground.along) * toPixels - shadowCentre);

    engine::RgbaImage image;
    image.size = pixels;
    image.pixels.assign(static_cast<size_t>(pixels.x) * pixels.y * 4, 0);
    // The quick painter works in bands of rows whose samples stay in the cache, shared out among a few
    // threads (each band writes only its own rows); the careful one rasterises the whole picture at
    // once on the caller's thread.
    const bool careful = care == Care::Careful;
    const int bandPixels = careful ? pixels.y : 16;
    const int bands = (pixels.y + bandPixels - 1) / bandPixels;
    const int threads = careful ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kThreads));
    const auto lists = Bands(triangles, bandPixels * k, bands);
    ForEachBand(bands, threads, [&](int b, Samples& samples) {
        PaintRows(painting, triangles, lists[static_cast<size_t>(b)], shadow, b * bandPixels,
                  std::min(pixels.y, (b + 1) * bandPixels), samples, image);
    });
    return image;
}

}  // namespace game
