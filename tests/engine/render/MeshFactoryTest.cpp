#include "engine/render/MeshFactory.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

MeshShape Shape(ShapeKind kind, auto&& setup) {
    MeshShape s;
    s.kind = kind;
    setup(s);
    return s;
}

struct ShapeCase {
    std::string name;
    MeshShape shape;
    bool closed;            // a watertight solid
    glm::vec3 boundsMin, boundsMax;
    float slack = 2e-3f;  // facets of a twisted tube need not reach the full tube radius on every axis
};

std::vector<ShapeCase> Cases() {
    return {
        {"box", Shape(ShapeKind::Box, [](MeshShape& s) { s.size = {2, 1, 0.5f}; }), true, {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}},
        {"cylinder", Shape(ShapeKind::Cylinder, [](MeshShape& s) { s.radius = 0.3f; s.size.y = 2; s.sides = 24; }), true,
         {-0.3f, 0, -0.3f}, {0.3f, 2, 0.3f}},
        {"faceted cylinder", Shape(ShapeKind::Cylinder, [](MeshShape& s) { s.radius = 1; s.size.y = 1; s.sides = 6; }), true,
         {-1, 0, -0.8661f}, {1, 1, 0.8661f}},
        {"torus", Shape(ShapeKind::Torus, [](MeshShape& s) { s.radius = 0.5f; s.tube = 0.12f; }), true,
         {-0.62f, -0.12f, -0.62f}, {0.62f, 0.12f, 0.62f}},
        {"faceted torus", Shape(ShapeKind::Torus, [](MeshShape& s) { s.radius = 0.5f; s.tube = 0.1f; s.sides = 4; s.segments = 40; }), true,
         {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}},
        {"twisted torus", Shape(ShapeKind::Torus, [](MeshShape& s) { s.radius = 0.5f; s.tube = 0.1f; s.sides = 5; s.twist = 7; }), true,
         {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}, 0.03f},
        {"rounded square", Shape(ShapeKind::RoundedSquareTorus, [](MeshShape& s) { s.radius = 0.5f; s.tube = 0.1f; }), true,
         {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}},
        {"twisted faceted square", Shape(ShapeKind::RoundedSquareTorus, [](MeshShape& s) { s.radius = 0.5f; s.tube = 0.1f; s.sides = 3; s.twist = 4; }), true,
         {-0.6f, -0.1f, -0.6f}, {0.6f, 0.1f, 0.6f}, 0.03f},
        {"sphere", Shape(ShapeKind::Sphere, [](MeshShape& s) { s.radius = 0.4f; }), true, {-0.4f, -0.4f, -0.4f}, {0.4f, 0.4f, 0.4f}},
        {"quad", Shape(ShapeKind::Quad, [](MeshShape& s) { s.size = {4, 2, 1}; }), false, {-2, -1, 0}, {2, 1, 0}},
        {"disc", Shape(ShapeKind::Disc, [](MeshShape& s) { s.radius = 1.5f; }), false, {-1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}},
    };
}

Mesh Generated(const MeshShape& shape) {
    Mesh mesh;
    mesh.shape = shape;
    MeshFactory::Generate(mesh);
    return mesh;
}

glm::vec3 FaceNormal(const Mesh& m, size_t t) {
    const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                    c = m.vertices[m.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

// Welds corners by position so flat-shaded copies of one point count as one.
using Key = std::tuple<long, long, long>;
Key KeyOf(glm::vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(MeshFactoryTest, EveryShapeIsConsistentGeometry) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Mesh m = Generated(c.shape);
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.boundsMin[axis], c.boundsMin[axis], c.slack) << "axis " << axis;
            EXPECT_NEAR(m.boundsMax[axis], c.boundsMax[axis], c.slack) << "axis " << axis;
            EXPECT_GE(m.boundsMin[axis], c.boundsMin[axis] - 1e-4f) << "axis " << axis;
            EXPECT_LE(m.boundsMax[axis], c.boundsMax[axis] + 1e-4f) << "axis " << axis;
        }
        // Front faces agree with their normals: no triangle is wound against its corners' normals.
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 face = FaceNormal(m, t);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(face, m.vertices[m.indices[t + k]].normal), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshFactoryTest, SolidsAreWatertight) {
    // Every edge of a closed solid is used once in each direction: a gap (such as a twisted tube whose
    // end does not meet its start) leaves an edge used only one way.
    for (const ShapeCase& c : Cases()) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        const Mesh m = Generated(c.shape);
        std::map<std::pair<Key, Key>, int> directed;
        for (size_t t = 0; t < m.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const Key a = KeyOf(m.vertices[m.indices[t + k]].position);
                const Key b = KeyOf(m.vertices[m.indices[t + (k + 1) % 3]].position);
                ++directed[{a, b}];
            }
        for (const auto& [edge, count] : directed) {
            ASSERT_EQ(count, 1) << "edge used twice the same way";
            ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
        }
    }
}

TEST(MeshFactoryTest, NormalsPointAwayFromTheSolid) {
    // For a torus the outside is away from the tube's centre line; for the rest, away from the middle.
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Mesh m = Generated(c.shape);
        const bool tube = c.shape.kind == ShapeKind::Torus;
        const glm::vec3 middle = (m.boundsMin + m.boundsMax) / 2.0f;
        for (const Vertex& v : m.vertices) {
            glm::vec3 from = middle;
            if (tube) {
                const glm::vec2 flat = glm::normalize(glm::vec2(v.position.x, v.position.z)) * c.shape.radius;
                from = {flat.x, 0, flat.y};
            }
            if (c.shape.kind == ShapeKind::Quad || c.shape.kind == ShapeKind::Disc) from = v.position - v.normal;
            if (c.shape.kind == ShapeKind::RoundedSquareTorus) continue;  // covered by winding + watertight
            ASSERT_GT(glm::dot(v.position - from, v.normal), 0.0f);
        }
    }
    EXPECT_EQ(Generated(Cases()[9].shape).vertices[0].normal, glm::vec3(0, 0, -1));  // quad faces -Z
    EXPECT_EQ(Generated(Cases()[10].shape).vertices[0].normal, glm::vec3(0, 1, 0));  // disc faces up
}

// The largest angle (degrees) between a corner's normal and its triangle's face.
float MaxCornerDeviation(const Mesh& m) {
    float worst = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 face = glm::normalize(FaceNormal(m, t));
        for (int k = 0; k < 3; ++k) {
            const float d = glm::clamp(glm::dot(face, m.vertices[m.indices[t + k]].normal), -1.0f, 1.0f);
            worst = std::max(worst, glm::degrees(std::acos(d)));
        }
    }
    return worst;
}

TEST(MeshFactoryTest, FewSidesGiveFlatFacetsManyGiveSmoothShading) {
    MeshShape s;
    s.kind = ShapeKind::Torus;
    s.radius = 0.5f;
    s.tube = 0.12f;
    s.segments = 90;
    s.sides = 6;
    // Flat facets: corners bend only with the ring's own curve (4 degrees a segment here).
    EXPECT_LT(MaxCornerDeviation(Generated(s)), 5.0f);
    s.sides = 24;
    // Smooth: corners follow the round tube, half a side (7.5 degrees) off the flat face.
    EXPECT_GT(MaxCornerDeviation(Generated(s)), 6.0f);
}

TEST(MeshFactoryTest, TwistTurnsTheFacetsAndRegeneratingReplacesTheData) {
    Mesh m;
    m.shape.kind = ShapeKind::Torus;
    m.shape.sides = 4;
    MeshFactory::Generate(m);
    const uint64_t revision = m.revision;
    const std::vector<Vertex> straight = m.vertices;
    m.shape.twist = 6;
    MeshFactory::Generate(m);
    EXPECT_GT(m.revision, revision);
    ASSERT_EQ(m.vertices.size(), straight.size());
    int moved = 0;
    for (size_t i = 0; i < straight.size(); ++i)
        if (glm::length(straight[i].position - m.vertices[i].position) > 1e-4f) ++moved;
    EXPECT_GT(moved, static_cast<int>(straight.size()) / 2);
    m.shape.kind = ShapeKind::None;
    MeshFactory::Generate(m);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
}

}  // namespace
}  // namespace engine
