/*
 * Turns a mesh's shape description into vertices and triangle indices. Generate empties the mesh,
 * picks a builder by shape kind, then refreshes the bounds and the revision. The builders append
 * vertices and pass their indices to AddTriangle or AddQuad with an outward direction, which
 * settles the winding. Both ring shapes share Sweep, which runs a tube round a closed path of
 * points, each with its own outward direction.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// Returns the new vertex's index for use in triangles. The normal may have any length but zero,
// which cannot be normalized.
uint32_t Push(Mesh& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

// The total twist of a closed sweep is rounded to whole facets, so the tube's last cross-section
// meets its first without a seam, shifted by that many facets.
int ClosedTwistFacets(float twistDegrees, int segments, int sides) {
    // With 6 sides a facet is 60 degrees, so 10 degrees over each of 32 segments makes 320 / 60 =
    // 5.33, rounded to 5 facets.
    const float facet = 360.0f / static_cast<float>(sides);
    return static_cast<int>(std::lround(twistDegrees * static_cast<float>(segments) / facet));
}

}  // namespace

void MeshFactory::Generate(Mesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    const MeshShape& s = mesh.shape;
    // Fewer than three points cannot close a ring, so smaller counts are raised.
    const int segments = std::max(3, s.segments);
    const int sides = std::max(3, s.sides);
    switch (s.kind) {
        case ShapeKind::None: break;
        case ShapeKind::Box: Box(mesh, s.size); break;
        case ShapeKind::Cylinder: Cylinder(mesh, s.radius, s.size.y, sides); break;
        case ShapeKind::Torus: Sweep(mesh, CirclePath(s.radius, segments), s.tube, sides, s.twist); break;
        case ShapeKind::RoundedSquareTorus: {
            // A corner at least as wide as the tube keeps the tube's inner side from folding over
            // itself, as far as the radius allows. The inner min keeps clamp's lower limit from
            // passing its upper one. Radius 0.5 and tube 0.1 give 0.225.
            const float corner = std::clamp(s.radius * 0.45f, std::min(s.tube, s.radius), s.radius);
            Sweep(mesh, RoundedSquarePath(s.radius, corner, segments), s.tube, sides, s.twist);
            break;
        }
        // Here the sides count the rings from pole to pole; two is the least that leaves a row of
        // vertices between the poles.
        case ShapeKind::Sphere: Sphere(mesh, s.radius, segments, std::max(2, s.sides)); break;
        case ShapeKind::Quad: Quad(mesh, glm::vec2(s.size)); break;
        case ShapeKind::Disc: Disc(mesh, s.radius, segments); break;
    }
    mesh.ComputeBounds();
    // Rises on every call, even for an unchanged shape, so draw lists holding the mesh compare as
    // different afterwards.
    ++mesh.revision;
}

// The cross product of two edges shows which way the triangle faces; if that is against `outward`,
// two corners trade places. Only the sign counts, so `outward` need not be unit length. Corners
// (0,0,0), (1,0,0), (0,0,1) face down, so with an upward `outward` the last two are swapped. The
// vertices must already be in the mesh.
void MeshFactory::AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
    if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow the outline in either direction, because the quad is split along the
// line from a to c.
void MeshFactory::AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, glm::vec3 outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
}

// Every face gets four vertices of its own, 24 in all, since a corner shared between faces could
// carry only one normal and would blur the edges.
void MeshFactory::Box(Mesh& mesh, glm::vec3 size) {
    const glm::vec3 h = size / 2.0f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = sign;
            // The two axes that span the face: for axis 1 they are 2 and 0. The sign tables below
            // walk round its outline, as AddQuad needs.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint32_t corner[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p(0);
                p[axis] = sign * h[axis];
                p[u] = us[k] * h[u];
                p[v] = vs[k] * h[v];
                corner[k] = Push(mesh, p, n);
            }
            AddQuad(mesh, corner[0], corner[1], corner[2], corner[3], n);
        }
    }
}

void MeshFactory::Cylinder(Mesh& mesh, float radius, float height, int sides) {
    // With few sides both edges of a wall panel take the panel's middle direction, which shades it
    // flat. With more, each edge takes its own radial direction, so neighbouring panels agree and
    // the wall looks round.
    const bool faceted = sides <= kMaxFacetedSides;
    auto dir = [&](float i) {
        const float a = kTwoPi * i / static_cast<float>(sides);
        return glm::vec3(std::cos(a), 0, std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 d0 = dir(float(i)), d1 = dir(float(i + 1));
        const glm::vec3 mid = dir(float(i) + 0.5f);
        const glm::vec3 n0 = faceted ? mid : d0, n1 = faceted ? mid : d1;
        const uint32_t a = Push(mesh, d0 * radius, n0), b = Push(mesh, d1 * radius, n1);
        const uint32_t c = Push(mesh, d1 * radius + glm::vec3(0, height, 0), n1);
        const uint32_t d = Push(mesh, d0 * radius + glm::vec3(0, height, 0), n0);
        AddQuad(mesh, a, b, c, d, mid);
    }
    // The caps repeat the rim vertices with vertical normals, which keeps the rim a hard edge. The
    // test on y tells top from bottom, so it relies on a positive height.
    for (float y : {0.0f, height}) {
        const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint32_t centre = Push(mesh, glm::vec3(0, y, 0), n);
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        for (int i = 0; i < sides; ++i) Push(mesh, dir(float(i)) * radius + glm::vec3(0, y, 0), n);
        for (int i = 0; i < sides; ++i)
            AddTriangle(mesh, centre, first + i, first + (i + 1) % sides, n);
    }
}

// Rows run from the top pole to the bottom one. Each row has segments + 1 vertices, the last on
// the same spot as the first, so the index arithmetic needs no wrap: 32 segments and 16 rings make
// 17 rows of 33.
void MeshFactory::Sphere(Mesh& mesh, float radius, int segments, int rings) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            Push(mesh, n * radius, n);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // The normals of two opposite corners add up to a direction out of the patch, enough
            // to settle the winding.
            const glm::vec3 out = mesh.vertices[a].normal + mesh.vertices[c].normal;
            // The first and last rows meet at a pole: one triangle each instead of a quad.
            if (r != 0) AddTriangle(mesh, a, b, c, out);
            if (r != rings - 1) AddTriangle(mesh, a, c, d, out);
        }
    }
}

void MeshFactory::Quad(Mesh& mesh, glm::vec2 size) {
    const glm::vec2 h = size / 2.0f;
    // Faces -Z, so an unturned quad shows its front to a camera looking along +Z.
    const glm::vec3 n(0, 0, -1);
    const uint32_t a = Push(mesh, {-h.x, -h.y, 0}, n), b = Push(mesh, {h.x, -h.y, 0}, n);
    const uint32_t c = Push(mesh, {h.x, h.y, 0}, n), d = Push(mesh, {-h.x, h.y, 0}, n);
    AddQuad(mesh, a, b, c, d, n);
}

void MeshFactory::Disc(Mesh& mesh, float radius, int segments) {
    const glm::vec3 n(0, 1, 0);
    // The rim vertices follow the centre directly, so rim point i has index centre + 1 + i; the
    // modulo below joins the last one to the first.
    const uint32_t centre = Push(mesh, glm::vec3(0), n);
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        Push(mesh, glm::vec3(std::cos(a), 0, std::sin(a)) * radius, n);
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, centre, centre + 1 + i, centre + 1 + (i + 1) % segments, n);
}

// The start point is not repeated at the end, because Sweep joins the last point to the first
// itself.
std::vector<MeshFactory::PathPoint> MeshFactory::CirclePath(float radius, int segments) {
    std::vector<PathPoint> path;
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        path.push_back({d * radius, d});
    }
    return path;
}

std::vector<MeshFactory::PathPoint> MeshFactory::RoundedSquarePath(float halfExtent, float cornerRadius, int segments) {
    // Four quarter arcs around the corner centres, joined by straight edges; straight edges get a few
    // steps too so a twisted tube turns smoothly along them.
    const int arcSteps = std::max(4, segments / 4);
    // The path has four times the sum of both step counts: 32 segments give 4 * (8 + 4) = 48
    // points. Sweep applies its twist per path point, so the total twist follows this number.
    const int edgeSteps = std::max(1, segments / 8);
    const float inset = halfExtent - cornerRadius;
    // The order matches the arcs, which start at 0, 90, 180 and 270 degrees; another order would
    // cross the edges over.
    const glm::vec2 centres[4] = {{inset, inset}, {-inset, inset}, {-inset, -inset}, {inset, -inset}};
    std::vector<PathPoint> path;
    for (int c = 0; c < 4; ++c) {
        const float start = glm::half_pi<float>() * static_cast<float>(c);
        // Stops one step short of the arc's end, which the edge adds as its first point; the edge
        // likewise leaves its end to the next arc, so joints are not doubled.
        for (int k = 0; k < arcSteps; ++k) {
            const float a = start + glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(arcSteps);
            const glm::vec2 d(std::cos(a), std::sin(a));
            const glm::vec2 p = centres[c] + d * cornerRadius;
            path.push_back({{p.x, 0, p.y}, {d.x, 0, d.y}});
        }
        // The edge from this arc's end to the next corner's arc start.
        const float end = start + glm::half_pi<float>();
        // The next arc starts at this same angle, so one direction serves both ends of the edge
        // and is its outward normal too.
        const glm::vec2 d(std::cos(end), std::sin(end));
        const glm::vec2 from = centres[c] + d * cornerRadius, to = centres[(c + 1) % 4] + d * cornerRadius;
        for (int k = 0; k < edgeSteps; ++k) {
            const glm::vec2 p = glm::mix(from, to, static_cast<float>(k) / static_cast<float>(edgeSteps));
            path.push_back({{p.x, 0, p.y}, {d.x, 0, d.y}});
        }
    }
    return path;
}

void MeshFactory::Sweep(Mesh& mesh, const std::vector<PathPoint>& path, float tube, int sides, float twistDegrees) {
    const int n = static_cast<int>(path.size());
    const bool faceted = sides <= kMaxFacetedSides;
    const int twistFacets = ClosedTwistFacets(twistDegrees, n, sides);
    // The rounded twist spread evenly over the path: 5 facets of 6 over 32 points turn 9.375
    // degrees per point.
    const float twist = kTwoPi * static_cast<float>(twistFacets) / static_cast<float>(sides * n);
    const glm::vec3 up(0, 1, 0);
    // Direction from the tube's centre at path point i: side 0 points outward and a quarter turn
    // points up. A fractional side gives the middle of a facet.
    auto around = [&](int i, float side) {
        const float a = kTwoPi * side / static_cast<float>(sides) + twist * static_cast<float>(i);
        return path[i % n].outward * std::cos(a) + up * std::sin(a);
    };
    // Smooth: one vertex per (segment, side). Faceted: each facet gets its own two edge vertices per
    // segment, all with the facet's middle direction as the normal.
    const int perRing = faceted ? sides * 2 : sides;
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < sides; ++j) {
            if (faceted) {
                const glm::vec3 normal = around(i, float(j) + 0.5f);
                Push(mesh, path[i].position + around(i, float(j)) * tube, normal);
                Push(mesh, path[i].position + around(i, float(j + 1)) * tube, normal);
            } else {
                Push(mesh, path[i].position + around(i, float(j)) * tube, around(i, float(j)));
            }
        }
    }
    // Past the last cross-section comes the first again, turned by the whole twist.
    const int wrapShift = ((twistFacets % sides) + sides) % sides;
    // Index of corner k on ring i, where ring n reuses the first ring's vertices. Faceted rings
    // hold two vertices per facet, hence the doubled shift: with 6 sides and a shift of 5, k = 2
    // becomes (2 + 10) % 12 = 0, so facet 1 meets facet 0. A negative twist was made positive
    // above, as -2 becomes 4.
    auto at = [&](int i, int k) {
        if (i < n) return first + static_cast<uint32_t>(i * perRing + k);
        const int shifted = faceted ? (k + 2 * wrapShift) % perRing : (k + wrapShift) % perRing;
        return first + static_cast<uint32_t>(shifted);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < sides; ++j) {
            const int k0 = faceted ? 2 * j : j;
            // A facet ends at its own second vertex, while a smooth tube shares the next side's
            // vertex and wraps after the last side.
            const int k1 = faceted ? 2 * j + 1 : (j + 1) % sides;
            const glm::vec3 out = mesh.vertices[at(i, k0)].normal + mesh.vertices[at(i + 1, k1)].normal;
            AddQuad(mesh, at(i, k0), at(i + 1, k0), at(i + 1, k1), at(i, k1), out);
        }
    }
}

}  // namespace engine
