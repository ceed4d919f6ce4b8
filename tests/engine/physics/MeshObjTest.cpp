// Meshes from OBJ text: what the mesh colliders (and the renderer) are built from.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Mesh.h"
#include "engine/core/Debug.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace oto::physics_test {
namespace {

// Feeds short OBJ texts to Mesh::ParseObj and checks the arrays it returns, the messages it logs
// and, for one quad, a ray against a collider using the parsed mesh. Bad lines must still leave a
// mesh that passes Validate, or give null when no face survives. The quad text mixes both line
// endings, and its corners are ordered so that cross(v1 - v0, v2 - v0) points along -Z.
constexpr const char* kQuad =
    "# a unit quad facing -Z\n"
    "o quad\n"
    "v -0.5 -0.5 0\nv -0.5 0.5 0\nv 0.5 0.5 0\nv 0.5 -0.5 0\r\n"
    "vt 0 0\nvt 0 1\nvt 1 1\nvt 1 0\n"
    "usemtl skin\n"
    "f 1/1 2/2 3/3 4/4\n";

TEST_F(PhysicsTest, AnObjQuadIsHitWhereItsFacesAre) {
    auto mesh = Mesh::ParseObj(kQuad, "quad.obj");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));  // the polygon as a fan
    EXPECT_EQ(mesh->vertices.size(), 4u);
    ASSERT_EQ(mesh->normals.size(), 4u);  // made from the faces when the file has none
    EXPECT_NEAR(mesh->normals[0].z, -1, 1e-6f);
    auto* c = Make<MeshCollider>("Quad", {0, 0, 2});
    c->sharedMesh = mesh;
    RaycastHit hit;
    // At (0.3, -0.1) the ray passes below the diagonal from corner 0 to corner 2, so it meets the
    // fan's second triangle, and the uv is the position plus 0.5.
    ASSERT_TRUE(Physics::Raycast({0.3f, -0.1f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.x, 0.8f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.4f, 1e-5f);
}

TEST(MeshObjTest, IndicesMayCountFromTheEndAndCornersAreShared) {
    // With four vertices read, -4, -3 and -2 mean 0, 1 and 2. Normals 1 and -1 name the same
    // single entry, so corners 0 and 2 match in both faces and are not duplicated.
    auto mesh = Mesh::ParseObj(
        "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\nvn 0 0 -1\n"
        "f -4//1 -3//1 -2//1\nf 1//1 3//1 4//-1\n",
        "negative.obj");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles.size(), 6u);
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_TRUE(mesh->uv.empty());
    EXPECT_EQ(mesh->Validate(), "");
}

TEST(MeshObjTest, MalformedLinesAreLoggedAndSkipped) {
    // A bad face is dropped whole, while a bad number becomes 0 and its vertex stays, so the
    // indices of later vertices do not shift.
    struct Case {
        const char* text;
        int triangles;  // -1: no mesh at all
        const char* logged;
    } cases[] = {
        {"v 0 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 9\nf 1 2 3\n", 1, "out-of-range index is skipped"},
        {"v 0 0 0\nv 0 1 0\nv 1 1 0\nf 1 2\nf 0 1 2\nf 1 2 3\n", 1, "missing or out-of-range index"},
        {"v 0 0 0\nv 0 x 0\nv 1 1 0\nf 1 2 3\n", 1, "reads as zero"},
        {"v 0 0 0\nv 0 1 0\nv 1 1 0\nf 1/7 2 3\n", -1, "has no faces"},
        {"", -1, "has no faces"},
        {"v 1e40 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\n", 1, "reads as zero"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto mesh = Mesh::ParseObj(c.text, "broken.obj");
        if (c.triangles < 0) {
            EXPECT_EQ(mesh, nullptr) << c.text;
        } else {
            ASSERT_NE(mesh, nullptr) << c.text;
            EXPECT_EQ(mesh->triangles.size(), 3u * static_cast<size_t>(c.triangles)) << c.text;
            EXPECT_EQ(mesh->Validate(), "") << c.text;
        }
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        EXPECT_TRUE(log.Contains("broken.obj")) << c.text;
    }
}

}  // namespace
}  // namespace oto::physics_test
