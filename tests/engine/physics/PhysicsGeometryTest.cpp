// The building blocks under the queries: the triangle hierarchy against testing every
// triangle, and convex casts and overlaps against closed-form answers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/ConvexShape.h"
#include "engine/physics/TriangleBVH.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace oto::physics_test {
namespace {

// Checks the triangle hierarchy and the convex routines against answers found another way: a
// brute-force scan, hand-computed contacts, or distance and quadratic formulas. The random tests
// use fixed seeds, so a failing index can be run again, and they count their hits so that
// agreement on nothing but misses cannot pass. Cases too close to touching are skipped, because
// rounding could decide them either way. RandomUnit normalizes three normal deviates, which
// favours no direction, and draws again when the vector is too short to normalize well.
Vector3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<float> n(0, 1);
    for (;;) {
        const Vector3 v{n(rng), n(rng), n(rng)};
        if (glm::length(v) > 1e-3f) return glm::normalize(v);
    }
}

TEST(TriangleBVHTest, AnswersLikeTestingEveryTriangle) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-0.5f, 1.5f), inside(-1, 1);
    for (const auto& mesh : {NoisyGrid(40, 3), SphereMesh(20, 40, 0.7f)}) {
        const TriangleBVH bvh(*mesh);
        ASSERT_GT(bvh.triangleCount(), 1000);
        const Bounds box = mesh->bounds();
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            const Vector3 origin{u(rng), u(rng), u(rng)};
            // Half the rays aim at a point in the mesh's box, half go anywhere.
            const Vector3 target = box.center + box.extents * Vector3(inside(rng), inside(rng), inside(rng));
            const Vector3 dir = i % 2 == 0 ? math::SafeNormalize(target - origin) : RandomUnit(rng);
            // Every third ray is cut off at 0.8 and every second one is aimed, so over six rays
            // both reaches meet both kinds of direction.
            const float maxT = i % 3 == 0 ? 0.8f : math::Infinity;
            for (bool backfaces : {false, true}) {
                TriangleBVH::Hit a, b;
                const bool ha = bvh.Raycast(origin, dir, maxT, backfaces, a);
                const bool hb = bvh.RaycastBruteForce(origin, dir, maxT, backfaces, b);
                ASSERT_EQ(ha, hb) << i;
                if (!ha) continue;
                ++hits;
                // Exact equality, even for t and u, means both paths must do the same arithmetic
                // on a triangle and settle ties alike. A tolerance here would hide a hierarchy
                // that returns a neighbouring triangle.
                ASSERT_EQ(a.triangle, b.triangle) << i;
                ASSERT_EQ(a.t, b.t) << i;
                ASSERT_EQ(a.u, b.u) << i;
            }
        }
        // Up to 2000 queries are made per mesh, 1000 rays each with back faces off and on; this
        // floor shows that enough of them reached the comparisons above.
        EXPECT_GT(hits, 300) << mesh->name;
    }
}

TEST(TriangleBVHTest, CopiesInOnePlaceAndBrokenTrianglesAreHandled) {
    Mesh mesh;
    mesh.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {5, 5, 5}};
    // 40 copies of one triangle (no centroid spread to split on), one with a bad index and
    // one without area.
    for (int i = 0; i < 40; ++i) mesh.triangles.insert(mesh.triangles.end(), {0, 1, 2});
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 7});
    mesh.triangles.insert(mesh.triangles.end(), {3, 3, 3});
    // Index 7 is beyond the four vertices and {3, 3, 3} has no area, so both are left out of the
    // count of 40. The copies share one centroid, so building must end even though no split by
    // position can separate them.
    const TriangleBVH bvh(mesh);
    EXPECT_EQ(bvh.triangleCount(), 40);
    TriangleBVH::Hit hit;
    ASSERT_TRUE(bvh.Raycast({-0.5f, 0.5f, -1}, {0, 0, 1}, math::Infinity, false, hit));
    EXPECT_EQ(hit.triangle, 0);  // ties go to the lowest index
    EXPECT_FLOAT_EQ(hit.t, 1);
    // This ray runs straight through (5, 5, 5), where the triangle without area lies, with back
    // faces allowed, so a hit could only come from that triangle.
    EXPECT_FALSE(bvh.Raycast({5, 5, 4}, {0, 0, 1}, math::Infinity, true, hit));

    const TriangleBVH empty(Mesh{});
    EXPECT_EQ(empty.triangleCount(), 0);
    EXPECT_FALSE(empty.Raycast({0, 0, 0}, {0, 0, 1}, 10, true, hit));
}

// One sweep and its expected contact. The fraction is the part of motion covered at first touch,
// and the normal points out of the target towards the moving shape. For a miss the last three
// fields are placeholders that the loop does not read.
struct CastCase {
    const char* label;
    ConvexShape target;
    ConvexShape moving;
    Vector3 motion;
    bool hits;
    float fraction;
    Vector3 point;
    Vector3 normal;
};

TEST(ConvexCastTest, MatchesClosedFormContacts) {
    const ConvexShape unitBox = ConvexShape::Box({0, 0, 5}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f});
    const ConvexShape ball = ConvexShape::Sphere({0, 0, 0}, 0.5f);
    const ConvexShape triangle = ConvexShape::Triangle({-1, -1, 0}, {-1, 2, 0}, {2, -1, 0});
    // Most fractions are the free gap over the length of the motion: two spheres of radius 0.5
    // with centres 5 apart have a gap of 4, and 4 / 10 = 0.4. For the triangle edge, sqrt(0.6^2 -
    // 0.48^2) = 0.36, so (3 - 0.36) / 6 = 0.44. "too short" moves 3.9 into a gap of 4, and
    // "passing beside" clears the box by 0.1.
    const CastCase cases[] = {
        {"sphere on sphere",
         ConvexShape::Sphere({0, 0, 5}, 0.5f),
         ball,
         {0, 0, 10},
         true,
         0.4f,
         {0, 0, 4.5f},
         {0, 0, -1}},
        {"sphere on box face", unitBox, ball, {0, 0, 10}, true, 0.4f, {0, 0, 4.5f}, {0, 0, -1}},
        {"box on box face",
         ConvexShape::Box({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}),
         ConvexShape::Box({3, 0.5f, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}),
         {-4, 0, 0},
         true,
         0.5f,
         {0.5f, 0.25f, 0},
         {1, 0, 0}},
        {"sphere on capsule side",
         ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         ConvexShape::Sphere({5, 0.3f, 0}, 0.5f),
         {-10, 0, 0},
         true,
         0.4f,
         {0.5f, 0.3f, 0},
         {1, 0, 0}},
        {"sphere on capsule cap",
         ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         ConvexShape::Sphere({0, 5, 0}, 0.5f),
         {0, -10, 0},
         true,
         0.3f,
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"sphere on triangle",
         triangle,
         ConvexShape::Sphere({0.1f, 0.1f, -3}, 0.2f),
         {0, 0, 5},
         true,
         0.56f,
         {0.1f, 0.1f, 0},
         {0, 0, -1}},
        // 0.48 beside the edge x = -1, radius 0.6: touches 0.36 before the plane.
        {"sphere on triangle edge",
         triangle,
         ConvexShape::Sphere({-1.48f, 0, -3}, 0.6f),
         {0, 0, 6},
         true,
         0.44f,
         {-1, 0, 0},
         {-0.8f, 0, -0.6f}},
        {"too short", unitBox, ball, {0, 0, 3.9f}, false, 0, {}, {}},
        {"moving away", unitBox, ball, {0, 0, -10}, false, 0, {}, {}},
        {"passing beside", unitBox, ConvexShape::Sphere({1.1f, 0, 0}, 0.5f), {0, 0, 10}, false, 0, {}, {}},
    };
    for (const CastCase& c : cases) {
        CastHit hit;
        const bool got = ConvexCast(c.target, c.moving, c.motion, hit);
        ASSERT_EQ(got, c.hits) << c.label;
        if (!got) continue;
        EXPECT_FALSE(hit.startsInside) << c.label;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-3f) << c.label;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 2e-3f) << c.label;
        // Face contacts touch along an area: only the coordinate along the normal is fixed.
        if (std::string(c.label) == "box on box face") {
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f) << c.label;
        } else {
            EXPECT_NEAR(glm::length(hit.point - c.point), 0, 2e-3f) << c.label;
        }
    }
    CastHit hit;
    // The sphere reaches z = 4.7, past the box face at 4.5, before it moves. That counts as a hit
    // at fraction 0 with startsInside set, not as a miss.
    ASSERT_TRUE(ConvexCast(unitBox, ConvexShape::Sphere({0, 0, 4.2f}, 0.5f), {0, 0, 1}, hit));
    EXPECT_TRUE(hit.startsInside);
    EXPECT_EQ(hit.fraction, 0);
}

// Random spheres and boxes far from the origin, against the exact answer; cases within a
// hair of touching are left out.
TEST(ConvexCastTest, RandomSpheresAndBoxesAgreeWithTheExactAnswer) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1), size(0.05f, 1.0f);
    const Vector3 far{3, 65, -70};
    int overlaps = 0, casts = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 c1 = far + Vector3(u(rng), u(rng), u(rng));
        const Vector3 c2 = far + Vector3(u(rng), u(rng), u(rng));
        const float r1 = size(rng), r2 = size(rng);
        const float gap = glm::length(c1 - c2) - r1 - r2;
        if (std::abs(gap) > 1e-3f) {
            EXPECT_EQ(ConvexOverlap(ConvexShape::Sphere(c1, r1), ConvexShape::Sphere(c2, r2)), gap < 0) << i;
            overlaps += gap < 0;
        }
        // A box turned at random against a sphere: the distance from the centre to the box.
        const Quaternion q = math::Normalize(Quaternion(u(rng), u(rng), u(rng), u(rng) + 1.5f));
        const Vector3 e{size(rng), size(rng), size(rng)};
        const ConvexShape box =
            ConvexShape::Box(c1, q * Vector3(e.x, 0, 0), q * Vector3(0, e.y, 0), q * Vector3(0, 0, e.z));
        // Turning the offset into the box's own frame makes the box axis-aligned, and clamping to
        // -e..e then gives its nearest point. A centre inside the box clamps to itself, so the gap
        // becomes -r2, an overlap.
        const Vector3 local = glm::inverse(q) * (c2 - c1);
        const float boxGap = glm::length(local - glm::clamp(local, -e, e)) - r2;
        if (std::abs(boxGap) > 1e-3f) {
            EXPECT_EQ(ConvexOverlap(box, ConvexShape::Sphere(c2, r2)), boxGap < 0) << i;
        }
        // A sphere swept at another: the first root of |c2 + t m - c1| = r1 + r2.
        const Vector3 m = RandomUnit(rng) * 4.0f;
        const Vector3 d = c2 - c1;
        const float R = r1 + r2;
        // Squaring gives a t^2 + 2 b t + cc = 0, where b is half the usual middle term. With d =
        // 3, R = 1 and a head-on motion of 4: a = 16, b = -12, cc = 8, disc = 16 and t = (12 - 4)
        // / 16 = 0.5.
        const float a = glm::dot(m, m), b = glm::dot(d, m), cc = glm::dot(d, d) - R * R;
        const float disc = b * b - a * cc;
        // cc > 0 means the spheres start apart, and a negative discriminant means the whole line
        // of motion stays clear of the target.
        if (cc > 1e-3f && disc < -1e-3f) {
            CastHit hit;
            EXPECT_FALSE(ConvexCast(ConvexShape::Sphere(c1, r1), ConvexShape::Sphere(c2, r2), m, hit)) << i;
        }
        if (cc <= 1e-3f || disc < 1e-3f) continue;
        const float t = (-b - std::sqrt(disc)) / a;
        // Roots near 0 or 1 are not judged at all. Clearly outside, the cast must miss: below 0
        // the sphere is moving away, since with cc > 0 both roots have the same sign, and above 1
        // the motion ends before contact.
        if (t < 0.01f || t > 0.99f) {
            if (t < -0.01f || t > 1.01f) {
                CastHit hit;
                EXPECT_FALSE(ConvexCast(ConvexShape::Sphere(c1, r1), ConvexShape::Sphere(c2, r2), m, hit))
                    << i;
            }
            continue;
        }
        CastHit hit;
        ASSERT_TRUE(ConvexCast(ConvexShape::Sphere(c1, r1), ConvexShape::Sphere(c2, r2), m, hit)) << i;
        EXPECT_NEAR(hit.fraction, t, 1e-3f) << i;
        const Vector3 contact = c1 + glm::normalize(c2 + m * t - c1) * r1;
        EXPECT_NEAR(glm::length(hit.point - contact), 0, 2e-3f) << i;
        ++casts;
    }
    EXPECT_GT(overlaps, 100);
    EXPECT_GT(casts, 100);
}

}  // namespace
}  // namespace oto::physics_test
