// The big ear: where its pieces lie in the world (the levels' cameras, tools and obstacles are
// placed by these numbers), that the canal faces its axis and meets the auricle's opening without
// a gap, that the auricle faces the close-up camera, and that a paint mask on it has even texels.
#include "engine/assets/EarMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/ProceduralMesh.h"

namespace oto {
namespace {

namespace pm = procedural;

class EarMeshTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_OuterLocal = std::make_unique<Mesh>(pm::EarOuterMesh());
        s_Outer = std::make_unique<Mesh>(*s_OuterLocal);
        s_Canal = std::make_unique<Mesh>(pm::EarCanalMesh());
        pm::TransformMesh(*s_Outer, pm::EarPlacement());
        pm::TransformMesh(*s_Canal, pm::EarPlacement());
        for (Vector3 p : pm::EarCanalAxis()) s_Axis.push_back(math::MultiplyPoint3x4(pm::EarPlacement(), p));
    }
    static void TearDownTestSuite() {
        s_OuterLocal.reset();
        s_Outer.reset();
        s_Canal.reset();
        s_Axis.clear();
    }

    // The nearest point of the canal's axis, which runs on past the drum's middle.
    static Vector3 OnAxis(const Vector3& p) {
        Vector3 best = s_Axis[0];
        for (size_t i = 0; i + 1 < s_Axis.size(); ++i) {
            const Vector3 d = s_Axis[i + 1] - s_Axis[i];
            float t = glm::dot(p - s_Axis[i], d) / glm::dot(d, d);
            t = std::max(t, 0.0f);
            if (i + 2 < s_Axis.size()) t = std::min(t, 1.0f);
            const Vector3 q = s_Axis[i] + d * t;
            if (glm::length(p - q) < glm::length(p - best)) best = q;
        }
        return best;
    }

    static inline std::unique_ptr<Mesh> s_OuterLocal, s_Outer, s_Canal;
    static inline std::vector<Vector3> s_Axis;
};

TEST_F(EarMeshTest, TheAuricleSpansTheCloseUpsNumbers) {
    // The ear itself: everything standing above the skin of the head around it.
    Vector3 lo(math::Infinity), hi(-math::Infinity);
    for (const Vector3& v : s_Outer->vertices) {
        ASSERT_GE(v.z, pm::kEarCanalOpening.z - 1e-4f);
        ASSERT_LE(v.z, -53.9f);
        if (v.z < -61.0f + 0.05f) continue;
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    EXPECT_NEAR(lo.x, -10.0f, 0.5f);
    EXPECT_NEAR(hi.x, 9.0f, 0.5f);
    EXPECT_NEAR(lo.y, 50.0f, 0.5f);
    EXPECT_NEAR(hi.y, 80.0f, 0.5f);
    EXPECT_NEAR(hi.z, -54.0f, 0.5f);
    // The bowl sinks to the opening at about z -61.5, centred on the canal's axis.
    int opening = 0;
    for (const Vector3& v : s_Outer->vertices) {
        if (v.z > pm::kEarCanalOpening.z + 1e-4f) continue;
        ++opening;
        EXPECT_NEAR(glm::length(Vector2(v.x - 3.2f, v.y - 64.9f)), 1.7f, 0.01f);
    }
    EXPECT_GE(opening, 48);
}

TEST_F(EarMeshTest, TheCanalRunsAlongItsAxisToTheDrum) {
    ASSERT_GT(s_Axis.size(), 10u);
    for (const Vector3& p : s_Axis) {
        EXPECT_GE(p.x, 3.05f);
        EXPECT_LE(p.x, 3.35f);
        EXPECT_GE(p.y, 64.35f);
        EXPECT_LE(p.y, 65.45f);
    }
    EXPECT_FLOAT_EQ(s_Axis.front().z, -61.5f);
    EXPECT_NEAR(s_Axis.back().z, -78.0f, 0.1f);
    // The in-canal camera sits on the axis, well inside the wall.
    const Vector3 camera(3.28f, 65.26f, -66.24f);
    EXPECT_LT(glm::length(camera - OnAxis(camera)), 0.15f);
    const Bounds b = s_Canal->bounds();
    EXPECT_NEAR(b.min().z, -78.0f, 0.6f);
    EXPECT_NEAR(b.max().z, -61.5f, 0.01f);
    for (const Vector3& v : s_Canal->vertices) {
        const float r = glm::length(v - OnAxis(v));
        // The drum's middle lies on the axis, the wall about 1.5 from it.
        if (v.z < -77.0f) continue;
        EXPECT_GT(r, 1.2f);
        EXPECT_LT(r, 1.8f);
    }
}

TEST_F(EarMeshTest, TheCanalFacesItsAxisAndTheDrumFacesTheOpening) {
    const Mesh& m = *s_Canal;
    std::vector<Vector3> toAxis(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) toAxis[i] = OnAxis(m.vertices[i]) - m.vertices[i];
    int wall = 0, drum = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        float nearest = math::Infinity;
        for (size_t k = 0; k < 3; ++k) nearest = std::min(nearest, glm::length(toAxis[m.triangles[t + k]]));
        // The wall keeps 1.2 or more from the axis; the drum reaches in to it.
        const bool isDrum = nearest < 1.25f;
        (isDrum ? drum : wall)++;
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = m.triangles[t + k];
            if (isDrum) {
                ASSERT_GT(m.normals[v].z, 0.5f) << "triangle " << t / 3;
            } else {
                ASSERT_GT(glm::dot(m.normals[v], glm::normalize(toAxis[v])), 0.5f) << "triangle " << t / 3;
            }
        }
    }
    EXPECT_GT(wall, 1000);
    EXPECT_GT(drum, 48);
}

TEST_F(EarMeshTest, TheDrumClosesTheCanalAndTheOpeningMeetsTheAuricle) {
    // Welded, the canal's only open edges are those of its opening ring.
    Mesh canal = *s_Canal;
    pm::Weld(canal, 1e-4f, true);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (size_t t = 0; t < canal.triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k)
            ++uses[std::minmax(canal.triangles[t + k], canal.triangles[t + (k + 1) % 3])];
    }
    std::vector<Vector3> rim;
    for (const auto& [edge, count] : uses) {
        ASSERT_LE(count, 2);
        if (count == 1) rim.push_back(canal.vertices[edge.first]);
    }
    ASSERT_EQ(rim.size(), 48u);
    // Each point of that ring is a point of the auricle's opening.
    for (const Vector3& p : rim) {
        EXPECT_NEAR(p.z, -61.5f, 1e-4f);
        float nearest = math::Infinity;
        for (const Vector3& v : s_Outer->vertices) nearest = std::min(nearest, glm::length(v - p));
        EXPECT_LT(nearest, 1e-4f);
    }
}

TEST_F(EarMeshTest, TheAuricleFacesTheCameraWithEvenTexels) {
    // In its own space, where the numbers are small enough to compare areas closely.
    const Mesh& m = *s_OuterLocal;
    double lo = 1e30, hi = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const glm::dvec3 a(m.vertices[m.triangles[t]]), b(m.vertices[m.triangles[t + 1]]),
            c(m.vertices[m.triangles[t + 2]]);
        // A height field under the camera looking along -Z: nothing faces away or overhangs.
        const double facing = glm::cross(b - a, c - a).z;
        ASSERT_GT(facing, 0.0) << "triangle " << t / 3;
        const glm::dvec2 ua(m.uv[m.triangles[t]]), ub(m.uv[m.triangles[t + 1]]), uc(m.uv[m.triangles[t + 2]]);
        const double uvArea = std::abs((ub.x - ua.x) * (uc.y - ua.y) - (ub.y - ua.y) * (uc.x - ua.x));
        lo = std::min(lo, uvArea / facing);
        hi = std::max(hi, uvArea / facing);
    }
    EXPECT_LT(hi / lo, 1.01) << "the front projection gives every part the same texel size";
}

TEST(EarCanalTest, TheWallsUnevennessIsSeeded) {
    pm::EarCanalParams p;
    const Mesh a = pm::EarCanalMesh(p);
    EXPECT_EQ(pm::EarCanalMesh(p).vertices, a.vertices);
    p.seed = 8;
    EXPECT_NE(pm::EarCanalMesh(p).vertices, a.vertices);
}

}  // namespace
}  // namespace oto
