// Ray, line and box casts against the collider kinds, with layers, distances and states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace oto::physics_test {
namespace {

// Builds small scenes of colliders through the fixture and compares what the Physics queries
// return with positions worked out by hand. Tables of cases run against one scene, so each ray
// also has to be clear of the colliders it is not meant for. Later steps in a test often move,
// disable or add colliders, which makes the order of those steps part of the test. The expected
// numbers lean on unit-sized default shapes, so a front face lies 0.5 before the collider's
// position. This tolerance is for rays; swept boxes are given a looser 1e-3.
constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure shows which coordinate is off, and adds the case label to
// the message. An eps of 0 demands exact values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

class PhysicsQueryTest : public PhysicsTest {
protected:
    // The mesh is assigned after the collider has been made, so the collider exists for a moment
    // without one. The returned pointer lets callers chain a scale or keep it to compare with
    // hit.collider.
    MeshCollider* MakeMesh(const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& position,
                           int layer = 0) {
        auto* c = Make<MeshCollider>(name, position, layer);
        c->sharedMesh = std::move(mesh);
        return c;
    }
};

// For a miss, the fields after hits are placeholders and are not compared.
struct MeshRay {
    const char* label;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    Vector3 point;
    Vector3 normal;
    float distance;
    int triangle;
    Vector2 uv;
};

TEST_F(PhysicsQueryTest, RaysOnMeshesGivePointNormalDistanceTriangleAndTextureCoordinate) {
    MakeMesh("Quad", QuadMesh(), {0, 0, 0});
    MakeMesh("Box", BoxMesh(), {10, 0, 0});
    // Face -X of the box: t1 = -Z, t2 = +Y. Face +Y: t1 = cross(Y, Z) = +X, t2 = +Z.
    const MeshRay rays[] = {
        {"quad above the diagonal",
         {-0.25f, 0.25f, -5},
         {0, 0, 1},
         true,
         {-0.25f, 0.25f, 0},
         {0, 0, -1},
         5,
         0,
         {0.25f, 0.75f}},
        {"quad below the diagonal",
         {0.3f, -0.1f, -2},
         {0, 0, 1},
         true,
         {0.3f, -0.1f, 0},
         {0, 0, -1},
         2,
         1,
         {0.8f, 0.4f}},
        {"quad at an angle",
         {0, 0, -1},
         {0.1f, 0.2f, 1},
         true,
         {0.1f, 0.2f, 0},
         {0, 0, -1},
         1.0247f,
         0,
         {0.6f, 0.7f}},
        {"quad from behind is a back face", {0, 0, 5}, {0, 0, -1}, false, {}, {}, 0, 0, {}},
        {"quad missed beside it", {0.6f, 0, -5}, {0, 0, 1}, false, {}, {}, 0, 0, {}},
        {"box face -X",
         {5, 0.1f, 0.2f},
         {1, 0, 0},
         true,
         {9.5f, 0.1f, 0.2f},
         {-1, 0, 0},
         4.5f,
         2,
         {0.3f, 0.6f}},
        {"box face +Y",
         {10.2f, 3, 0.1f},
         {0, -1, 0},
         true,
         {10.2f, 0.5f, 0.1f},
         {0, 1, 0},
         2.5f,
         5,
         {0.7f, 0.6f}},
        {"box from inside sees only back faces", {10, 0, 0}, {0, 0, 1}, false, {}, {}, 0, 0, {}},
    };
    for (const MeshRay& r : rays) {
        RaycastHit hit;
        const bool got = Physics::Raycast(r.origin, r.direction, hit);
        ASSERT_EQ(got, r.hits) << r.label;
        if (!got) continue;
        ExpectNear(hit.point, r.point, kEps, r.label);
        ExpectNear(hit.normal, r.normal, kEps, r.label);
        // Distance is in world units whatever the length of the direction: {0.1, 0.2, 1} has
        // length sqrt(1.05) = 1.0247, and that is the distance expected one unit in front of the
        // quad.
        EXPECT_NEAR(hit.distance, r.distance, kEps) << r.label;
        EXPECT_EQ(hit.triangleIndex, r.triangle) << r.label;
        EXPECT_NEAR(hit.textureCoord.x, r.uv.x, kEps) << r.label;
        EXPECT_NEAR(hit.textureCoord.y, r.uv.y, kEps) << r.label;
    }
}

TEST_F(PhysicsQueryTest, BackFacesAreHitWhenAskedFor) {
    MakeMesh("Quad", QuadMesh(), {0, 0, 0});
    // This is a setting shared by all queries, not an argument of one ray. Other tests here rely
    // on it being off, such as the quad seen from behind in the table above.
    Physics::queriesHitBackfaces = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.25f, 0, 5}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 5, kEps);
    EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(PhysicsQueryTest, RaysOnASphereMeshFollowTheSurface) {
    MakeMesh("Ball", SphereMesh(24, 48, 2.0f), {0, 50, 0});
    // Off the vertices: a ray through a vertex shared by many triangles tests nothing useful.
    const Vector3 directions[] = {
        {1, 0.1f, 0.05f}, {0.05f, 1, 0.02f}, {-1, -1, 0.1f}, {0.3f, -0.2f, 0.9f}, {0.02f, 0.03f, -1}};
    for (const Vector3& d : directions) {
        const Vector3 out = glm::normalize(d);
        RaycastHit hit;
        // Each ray starts 10 from the centre and aims back at it, so a radius of 2 leaves 8. The
        // slack of 0.02 is for flat facets, which cannot follow the sphere exactly, and a dot
        // product above 0.99 keeps the normal within about 8 degrees.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 50, 0) + out * 10.0f, -out, hit)) << out.x << " " << out.y;
        EXPECT_NEAR(hit.distance, 8, 0.02f);
        EXPECT_GT(glm::dot(hit.normal, out), 0.99f);
        EXPECT_GE(hit.triangleIndex, 0);
        // Two triangles for each cell of a 24 by 48 grid is an upper bound for the index.
        EXPECT_LT(hit.triangleIndex, 24 * 48 * 2);
    }
}

// A turned, stretched, moved mesh: the hit is in world space and the uv stays the mesh's.
TEST_F(PhysicsQueryTest, MeshRaysFollowTheTransform) {
    auto* quad = MakeMesh("Quad", QuadMesh(), {0, 0, 10});
    quad->transform()->SetRotation(math::Euler(0, 90, 0));
    quad->transform()->SetLocalScale({2, 3, 1});
    // Local (0.2, 0.3) -> scaled (0.4, 0.9) -> turned: x' = z, z' = -x.
    RaycastHit hit;
    // Adding the position gives z = 10 - 0.4 = 9.6. The same turn takes the normal from -Z to -X,
    // facing the ray, while the uv stays the unscaled local position plus 0.5.
    ASSERT_TRUE(Physics::Raycast({-5, 0.9f, 9.6f}, {1, 0, 0}, hit));
    ExpectNear(hit.point, {0, 0.9f, 9.6f}, kEps, "point");
    ExpectNear(hit.normal, {-1, 0, 0}, kEps, "normal");
    EXPECT_NEAR(hit.distance, 5, kEps);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.7f, kEps);
    EXPECT_NEAR(hit.textureCoord.y, 0.8f, kEps);
    EXPECT_EQ(hit.collider, quad);

    // The same object moved afterwards is found where it is now.
    quad->transform()->SetPosition({0, 0, 20});
    // The width of 2 now covers z = 19 to 21, so the old ray would only hit if the query still
    // used the earlier transform.
    EXPECT_FALSE(Physics::Raycast({-5, 0.9f, 9.6f}, {1, 0, 0}, 100));
    EXPECT_TRUE(Physics::Raycast({-5, 0.9f, 19.6f}, {1, 0, 0}, 100));
}

// Has no distance field, because the test derives it from origin and point, and no triangle,
// because these shapes must report -1.
struct PrimitiveRay {
    const char* label;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    Vector3 point;
    Vector3 normal;
};

TEST_F(PhysicsQueryTest, RaysOnBoxesSpheresAndCapsules) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 0});
    // With the centre raised by 1 the box spans y = 0 to 2, which is why a ray at y = -0.5 passes
    // under it.
    box->center = {0, 1, 0};
    box->size = {2, 2, 2};
    auto* turned = Make<BoxCollider>("Turned", {10, 0, 0});
    turned->transform()->SetRotation(math::Euler(0, 45, 0));
    auto* sphere = Make<SphereCollider>("Sphere", {0, 0, 10});
    sphere->radius = 1;
    sphere->transform()->SetLocalScale({1, 3, 2});  // the largest scale grows the radius to 3
    auto* capsule = Make<CapsuleCollider>("Capsule", {0, 0, -10});
    capsule->radius = 0.5f;
    // The height includes the caps: 4 / 2 - 0.5 puts their centres at 1.5 and the tips at 2, so a
    // ray at x = 2.1 misses.
    capsule->height = 4;
    capsule->direction = 0;  // along X: the caps' centres at x = +-1.5

    // Half the diagonal of the unit box. Turned by 45 degrees, its leading edge is at x = 10 - h,
    // and the face slopes back one for one, so at z = 0.1 the hit is at 10.1 - h.
    const float h = std::sqrt(0.5f);
    const PrimitiveRay rays[] = {
        {"box top", {0.5f, 5, 0.5f}, {0, -1, 0}, true, {0.5f, 2, 0.5f}, {0, 1, 0}},
        {"box side", {-5, 1.5f, 0}, {1, 0, 0}, true, {-1, 1.5f, 0}, {-1, 0, 0}},
        {"box from inside", {0, 1, 0}, {1, 0, 0}, false, {}, {}},
        {"box below its centre offset", {5, -0.5f, 0}, {-1, 0, 0}, false, {}, {}},
        {"turned box, beside its leading edge",
         {5, 0, 0.1f},
         {1, 0, 0},
         true,
         {10.1f - h, 0, 0.1f},
         {-h, 0, h}},
        {"scaled sphere", {0, 0, 20}, {0, 0, -1}, true, {0, 0, 13}, {0, 0, 1}},
        {"sphere from inside", {0, 0, 10}, {0, 1, 0}, false, {}, {}},
        {"capsule cap", {-5, 0, -10}, {1, 0, 0}, true, {-2, 0, -10}, {-1, 0, 0}},
        {"capsule body", {1, 5, -10}, {0, -1, 0}, true, {1, 0.5f, -10}, {0, 1, 0}},
        {"capsule past the cap", {2.1f, 5, -10}, {0, -1, 0}, false, {}, {}},
    };
    for (const PrimitiveRay& r : rays) {
        RaycastHit hit;
        const bool got = Physics::Raycast(r.origin, r.direction, hit, 100);
        ASSERT_EQ(got, r.hits) << r.label;
        if (!got) continue;
        ExpectNear(hit.point, r.point, kEps, r.label);
        ExpectNear(hit.normal, r.normal, kEps, r.label);
        EXPECT_NEAR(hit.distance, glm::length(r.point - r.origin), kEps) << r.label;
        EXPECT_EQ(hit.triangleIndex, -1) << r.label;
    }
}

// Three quads on layers 4, 8 and 11 at z = 1, 2, 3.
TEST_F(PhysicsQueryTest, LayerMasksAndMaxDistanceChooseTheHit) {
    MakeMesh("Ear", QuadMesh(), {0, 0, 1}, 4);
    MakeMesh("Obstacle", QuadMesh(), {0, 0, 2}, 8);
    MakeMesh("Outer", QuadMesh(), {0, 0, 3}, 11);
    // A mask holds one bit per layer: 16 is 1 << 4, 256 is 1 << 8 and 2048 is 1 << 11. Nearer
    // quads on layers outside the mask must not block the ray, and the distance limit applies to
    // what remains: 1.5 stops short of the Obstacle at 2, while 2.001 just reaches it.
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // nullptr for no hit
    } cases[] = {
        {16, 100, "Ear"},
        {256, 100, "Obstacle"},
        {2048, 100, "Outer"},
        {256 | 2048, 100, "Obstacle"},
        {Physics::AllLayers, 100, "Ear"},
        {0, 100, nullptr},
        {256, 1.5f, nullptr},
        {256, 2.001f, "Obstacle"},
        {Physics::AllLayers, 0.5f, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
        EXPECT_EQ(got, c.expected != nullptr) << c.mask << " " << c.maxDistance;
        if (got && c.expected != nullptr) {
            EXPECT_EQ(hit.collider->name(), c.expected) << c.mask;
        }
    }
    // The default mask leaves out only the ignore-raycast layer (2).
    MakeMesh("Ignored", QuadMesh(), {0, 0, 0.5f}, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Ear");
}

TEST_F(PhysicsQueryTest, InactiveDisabledAndTriggerCollidersAsTheSettingsSay) {
    auto* near = Make<BoxCollider>("Near", {0, 0, 2});
    Make<BoxCollider>("Far", {0, 0, 5});
    // Names the nearest collider, or gives "-" when nothing is hit. Near hides Far, so the answer
    // shows whether Near counted in that query.
    auto hitName = [](QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers, q) ? hit.collider->name()
                                                                                       : std::string("-");
    };
    EXPECT_EQ(hitName(), "Near");
    // Disabling the component and deactivating its whole object are tried separately, and each
    // must take effect on the very next query and be undone just as directly.
    near->SetEnabled(false);
    EXPECT_EQ(hitName(), "Far");
    near->SetEnabled(true);
    near->gameObject()->SetActive(false);
    EXPECT_EQ(hitName(), "Far");
    near->gameObject()->SetActive(true);
    EXPECT_EQ(hitName(), "Near");

    near->isTrigger = true;
    EXPECT_EQ(hitName(), "Near");
    // The argument overrides the global setting both ways: Ignore skips the trigger while the
    // setting is on, and Collide finds it after the setting is turned off. UseGlobal follows the
    // setting.
    EXPECT_EQ(hitName(QueryTriggerInteraction::Ignore), "Far");
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(hitName(), "Far");
    EXPECT_EQ(hitName(QueryTriggerInteraction::Collide), "Near");
}

TEST_F(PhysicsQueryTest, DegenerateQueriesFindNothing) {
    Make<BoxCollider>("Box", {0, 0, 2});
    RaycastHit hit;
    // A zero or NaN direction, a negative reach and a segment without length must each give a
    // plain miss, although a box lies ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, std::nanf("")}, hit));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(Physics::BoxCastAll({0, 0, 0}, {1, 1, 1}, {0, 0, 0}).empty());
    // A mesh collider without a mesh, or with broken indices, is harmless.
    auto* empty = Make<MeshCollider>("Empty", {0, 0, 1});
    auto broken = QuadMesh();
    broken->triangles = {0, 1, 9, 0, 2, 3};  // the first triangle points past the vertices
    // Capturing starts before the broken mesh is assigned and queried, so the message is caught
    // whichever of those steps logs it.
    LogCapture log;
    auto* bad = Make<MeshCollider>("Broken", {0, 0, 0.5f});
    bad->sharedMesh = broken;
    ASSERT_TRUE(Physics::Raycast({0.25f, -0.2f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, bad);
    // The surviving triangle keeps its place in the mesh's own list. Were it renumbered to 0 after
    // the bad one is dropped, callers would look up the wrong corners.
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_TRUE(log.Contains("index 9 is out of range"));
    // Aims where the dropped triangle would have been. The reach ends at z = 0.9, before the box's
    // front face at 1.5, so nothing else can answer.
    EXPECT_FALSE(Physics::Raycast({-0.25f, 0.2f, 0.4f}, {0, 0, 1}, hit, 0.5f));
    (void)empty;
}

TEST_F(PhysicsQueryTest, RaycastAllGivesEachColliderOnceNearestFirst) {
    // Created out of order, so the nearest-first result cannot come from creation order.
    Make<BoxCollider>("C", {0, 0, 9});
    Make<BoxCollider>("A", {0, 0, 3});
    MakeMesh("B", BoxMesh(), {0, 0, 6});  // a closed mesh: its front face only
    Make<SphereCollider>("Aside", {3, 0, 6});
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "A");
    EXPECT_EQ(hits[1].collider->name(), "B");
    EXPECT_EQ(hits[2].collider->name(), "C");
    EXPECT_NEAR(hits[0].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 5.5f, kEps);
    EXPECT_NEAR(hits[2].distance, 8.5f, kEps);
    // Only A at 2.5 and B at 5.5 lie within 6; C starts at 8.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6).size(), 2u);
}

TEST_F(PhysicsQueryTest, LinecastStopsAtItsEnd) {
    Make<BoxCollider>("Wall", {0, 0, 5});
    // The wall spans z = 4.5 to 5.5. A segment ending exactly on the front face counts as a hit,
    // and from the far side the segment has to get down to 5.5. At y = 2 it passes above.
    struct Case {
        Vector3 start, end;
        bool hits;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 4}, false}, {{0, 0, 0}, {0, 0, 4.5f}, true}, {{0, 0, 0}, {0, 0, 10}, true},
        {{0, 0, 10}, {0, 0, 0}, true}, {{0, 0, 10}, {0, 0, 6}, false},  {{0, 2, 0}, {0, 2, 10}, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Linecast(c.start, c.end, hit), c.hits) << c.start.z << " -> " << c.end.z;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kEps);
    ExpectNear(hit.normal, {0, 0, 1}, kEps, "normal");
}

// A box of half size 0.5 swept along +Z from the origin.
TEST_F(PhysicsQueryTest, BoxCastAllReturnsEveryColliderOnThePath) {
    Make<SphereCollider>("Sphere", {0, 0, 5});                    // r 0.5: touches at 4
    Make<BoxCollider>("Box", {0.9f, 0, 8});                       // overlaps the path by 0.1
    Make<CapsuleCollider>("Capsule", {0, 0, 12})->direction = 0;  // r 0.5 along X, across the path
    MakeMesh("Wall", QuadMesh(), {0, 0, 15})->transform()->SetLocalScale({4, 4, 1});
    Make<SphereCollider>("Aside", {2, 0, 6});
    Make<SphereCollider>("Behind", {0, 0, -3});
    Make<SphereCollider>("Start", {0, 0, 0.2f});  // overlapping at the start

    const auto hits = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, math::Identity(), 100);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Start", "Sphere", "Box", "Capsule", "Wall"}));
    ASSERT_EQ(hits.size(), 5u);
    // An overlap at the start has no real contact to report, so fixed values are expected, with
    // eps 0: distance 0, point (0, 0, 0) and a normal against the sweep.
    EXPECT_EQ(hits[0].distance, 0);
    ExpectNear(hits[0].point, {0, 0, 0}, 0, "start point");
    ExpectNear(hits[0].normal, {0, 0, -1}, 0, "start normal");
    // The distance is how far the box centre travels: the front of the target less the box's half
    // size. For the capsule that is 12 - 0.5 - 0.5 = 11; the wall has no thickness, so 15 - 0.5 =
    // 14.5. Contact points therefore lie 0.5 beyond the distance.
    const float distances[] = {0, 4, 7, 11, 14.5f};
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f) << names[i];
        EXPECT_NEAR(hits[i].normal.z, -1, 1e-3f) << names[i];
        EXPECT_NEAR(hits[i].point.z, distances[i] + 0.5f, 1e-3f) << names[i];
    }
    ExpectNear(hits[1].point, {0, 0, 4.5f}, 1e-3f, "sphere point");

    // Distance and mask limit the sweep; BoxCast gives the nearest, skipping the start overlap.
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, math::Identity(), 7.5f).size(),
              3u);
    EXPECT_TRUE(
        Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, math::Identity(), 100, 16).empty());
    RaycastHit first;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, first));
    EXPECT_EQ(first.collider->name(), "Sphere");
    EXPECT_NEAR(first.distance, 4, 1e-3f);
}

TEST_F(PhysicsQueryTest, BoxCastFollowsTheBoxOrientation) {
    Make<SphereCollider>("Sphere", {0, 0, 5});
    // Turned 45 degrees about Y the box leads with an edge at z = sqrt(0.5).
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, math::Euler(0, 45, 0), 100));
    // The edge meets the sphere's nearest point at z = 4.5, so the centre travels about 3.793
    // instead of the 4 of an unturned box.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.5f), 1e-3f);
    // Turned, a thin box reaches a sphere beside the path that the unturned one misses.
    Make<SphereCollider>("Beside", {1.5f, 0, 10});
    // Beside begins at x = 1.5 - 0.5 = 1. Unturned, the box reaches only x = 0.1; turned by 90
    // degrees its long side lies along X and reaches 1.2. The sweep starts at z = 8, beyond the
    // first sphere, so that one cannot appear in either list.
    const Vector3 half{0.1f, 0.1f, 1.2f};
    auto names = [&](const Quaternion& q) {
        std::vector<std::string> out;
        for (const auto& h : Physics::BoxCastAll({0, 0, 8}, half, {0, 0, 1}, q, 5))
            out.push_back(h.collider->name());
        return out;
    };
    EXPECT_TRUE(names(math::Identity()).empty());
    EXPECT_EQ(names(math::Euler(0, 90, 0)), std::vector<std::string>{"Beside"});
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingColliders) {
    Make<BoxCollider>("Box", {0, 0, 0});
    MakeMesh("Quad", QuadMesh(), {0, 0, 3});
    Make<SphereCollider>("Far", {0, 0, 10});
    auto names = [](const Vector3& p, float r) {
        std::vector<std::string> out;
        for (Collider* c : Physics::OverlapSphere(p, r)) out.push_back(c->name());
        return out;
    };
    // The box ends at z = 0.5 and the quad is at 3. Around z = 1.5, radius 1.6 covers -0.1 to 3.1
    // and finds both, while 0.9 covers 0.6 to 2.4 and falls between them. Whole lists are
    // compared, so an extra collider fails the test too.
    EXPECT_EQ(names({0, 0, 1}, 0.6f), std::vector<std::string>{"Box"});
    EXPECT_EQ(names({0, 0, 2}, 1.1f), std::vector<std::string>{"Quad"});
    EXPECT_EQ(names({0, 0, 1.5f}, 1.6f), (std::vector<std::string>{"Box", "Quad"}));
    EXPECT_TRUE(names({0, 0, 1.5f}, 0.9f).empty());
    // A closed mesh is a surface: a small sphere deep inside touches nothing.
    MakeMesh("Shell", BoxMesh(), {20, 0, 0})->transform()->SetLocalScale({4, 4, 4});
    EXPECT_TRUE(names({20, 0, 0}, 0.5f).empty());
    // Scaled by 4 the shell's side is at x = 22, and a sphere at 21.8 with radius 0.5 crosses it
    // from inside.
    EXPECT_EQ(names({21.8f, 0, 0}, 0.5f), std::vector<std::string>{"Shell"});
}

}  // namespace
}  // namespace oto::physics_test
