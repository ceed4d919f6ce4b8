// The binary mesh files: what the content builder writes reads back the same (arrays, blend
// shapes, the collider tree, which colliders then take instead of building one), and a short or
// damaged file is refused with its reason instead of being read past its end.
#include "engine/assets/MeshBinary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/ProceduralMesh.h"
#include "engine/core/Debug.h"
#include "engine/physics/TriangleBVH.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace oto {
namespace {

// A ball with texture coordinates, colours and two shapes (one with normal offsets), and its tree.
Mesh Ball() {
    // The damage test works out byte offsets from this mesh, so it has to carry positions,
    // normals, texture coordinates and colours for each vertex.
    Mesh m = procedural::UVSphere(1.0f, 12, 8);
    m.colors.assign(m.vertices.size(), Color{1, 0.5f, 0.25f, 1});
    // Swell has both kinds of offset while pinch leaves its normal offsets empty, so both forms of
    // a shape pass through the file.
    BlendShape swell{"Swell", std::vector<Vector3>(m.vertices.size(), Vector3(0)),
                     std::vector<Vector3>(m.vertices.size(), Vector3(0))};
    BlendShape pinch{"Pinch", std::vector<Vector3>(m.vertices.size(), Vector3(0)), {}};
    // Vertices 0, 3, 6 and so on move and the rest stay at zero. The damage test counts on 0 being
    // the first moved index and 3 the second.
    for (size_t v = 0; v < m.vertices.size(); v += 3) {
        swell.deltaVertices[v] = m.normals[v] * 0.2f;
        swell.deltaNormals[v] = {0, 0.1f, 0};
    }
    pinch.deltaVertices[1] = {-0.5f, 0, 0};
    m.blendShapes = {swell, pinch};
    return m;
}

// With no tree given, the ball's own is built and written. A given tree is written as it stands,
// which is how the tree test gets damaged trees into a file.
std::vector<std::uint8_t> BallFile(const MeshColliderTree* tree = nullptr) {
    const Mesh m = Ball();
    const MeshColliderTree built = TriangleBVH(m).Export();
    return MeshBinary::Write(m, tree != nullptr ? tree : &built);
}

// Expects a refusal: no mesh and a reason that is not empty. The checks don't stop the test, so
// the caller can still compare the text.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const auto mesh = MeshBinary::Read(bytes, error);
    EXPECT_EQ(mesh, nullptr);
    EXPECT_FALSE(error.empty());
    return error;
}

// Copies the bytes instead of writing through a pointer, because an offset after a shape's name
// need not be a multiple of four. The caller keeps at + 4 within the buffer.
void PutU32(std::vector<std::uint8_t>& bytes, size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

TEST(MeshBinaryTest, AMeshReadsBackWithItsShapesAndItsColliderTree) {
    const Mesh m = Ball();
    std::string error;
    const auto back = MeshBinary::Read(BallFile(), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->vertices, m.vertices);
    EXPECT_EQ(back->normals, m.normals);
    EXPECT_EQ(back->uv, m.uv);
    EXPECT_EQ(back->triangles, m.triangles);
    ASSERT_EQ(back->colors.size(), m.colors.size());
    EXPECT_EQ(back->colors[5].g, 0.5f);
    ASSERT_EQ(back->blendShapeCount(), 2);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(back->blendShapes[s].name, m.blendShapes[s].name);
        EXPECT_EQ(back->blendShapes[s].deltaVertices, m.blendShapes[s].deltaVertices);
        // For pinch this compares two empty arrays: missing normal offsets must come back missing,
        // not as a row of zeros.
        EXPECT_EQ(back->blendShapes[s].deltaNormals, m.blendShapes[s].deltaNormals);
    }

    // The collider takes the stored tree, and it answers every ray as a freshly built one.
    const TriangleBVH stored(*back);
    const TriangleBVH built(m);
    EXPECT_TRUE(stored.fromStoredTree());
    EXPECT_FALSE(built.fromStoredTree());
    EXPECT_EQ(stored.nodeCount(), built.nodeCount());
    int hits = 0;
    // The origins lie on a circle of radius 3, at heights from -0.3 to 0.3, and each ray aims at
    // the ball's centre. For i = 0 the origin is (3, -0.3, 0) and the direction (-3, 0.3, 0).
    for (int i = 0; i < 64; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        const Vector3 origin{3 * std::cos(a), 0.1f * static_cast<float>(i % 7) - 0.3f, 3 * std::sin(a)};
        const Vector3 dir = -origin;
        TriangleBVH::Hit h1, h2;
        const bool hit1 = stored.Raycast(origin, dir, 10, false, h1);
        // A disagreement ends the test here, before the hit details of a ray that only one tree
        // answered are compared.
        ASSERT_EQ(hit1, built.Raycast(origin, dir, 10, false, h2));
        if (!hit1) continue;
        ++hits;
        EXPECT_EQ(h1.triangle, h2.triangle);
        EXPECT_EQ(h1.t, h2.t);
    }
    // Each ray goes through the centre, so all of them must hit. Without this count the loop would
    // also pass if both trees missed everything.
    EXPECT_EQ(hits, 64);

    // A copy, or the mesh once changed, builds its own.
    Mesh copy = *back;
    // The copy is tested while back still has its stored tree, so the false comes from the copying
    // and not from the change below.
    EXPECT_FALSE(TriangleBVH(copy).fromStoredTree());
    back->MarkModified();
    EXPECT_FALSE(TriangleBVH(*back).fromStoredTree());
}

TEST(MeshBinaryTest, EveryShortFileIsRefused) {
    const std::vector<std::uint8_t> whole = BallFile();
    // Cuts at every length up to 64 bytes, which covers the 48-byte header, then at every 97th
    // byte. As 97 is not a multiple of four, the later cuts fall at varying places within a value.
    for (size_t size = 0; size < whole.size(); size += (size < 64 ? 1 : 97)) {
        SCOPED_TRACE(size);
        ErrorOf(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    // A short file whose header was made to agree with its size still ends inside a section.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 500);
    const std::uint64_t size = cut.size();
    // The eight bytes at offset 40 hold the file's size. Once they say 500, the size check passes
    // and the reader has to notice that the 452 bytes after the header run out.
    std::memcpy(cut.data() + 40, &size, 8);
    EXPECT_NE(ErrorOf(cut).find("ends inside its"), std::string::npos);
    // Here the header keeps the true size, so a single missing byte is already reported as a cut
    // file.
    EXPECT_NE(ErrorOf(std::vector<std::uint8_t>(whole.begin(), whole.end() - 1)).find("cut short"), std::string::npos);
}

TEST(MeshBinaryTest, DamagedFilesSayWhatIsWrong) {
    const std::vector<std::uint8_t> whole = BallFile();
    const Mesh m = Ball();
    // These are byte offsets, not counts. The header takes 48 bytes, then come the positions (12
    // bytes a vertex), normals (12), texture coordinates (8) and colours (16), then the indices at
    // 4 bytes each.
    const size_t vertices = 48;
    const size_t indices = vertices + m.vertices.size() * (12 + 12 + 8 + 16);
    // The first shape's first moved vertex index, after its name length, name, flag and count.
    const size_t firstMoved = indices + m.triangles.size() * 4 + 4 + 5 + 4 + 4;
    struct Case {
        const char* what;
        size_t at;
        std::uint32_t value;
        const char* says;
    };
    // Each row spoils one 32-bit word. A vertex count of 1 << 30 at 12 bytes each is exactly three
    // times 2^32, so a 32-bit product would wrap to 0 and seem to fit. Seven indices are no whole
    // number of triangles, and a third shape would have index 2. Writing 0 over the second moved
    // index, 3, repeats the first one. 0x7fc00000 is a NaN, put in the first vertex's y.
    const Case cases[] = {
        {"magic", 0, 0x4d4f5458u, "not a mesh file"},
        {"version", 8, 2, "version 2"},
        {"flags", 12, 0xff, "unknown flags"},
        {"vertex count", 16, 1u << 30, "ends inside its vertices"},
        {"index count", 20, 7, "7 indices"},
        {"shape count", 24, 3, "blend shape 2"},
        {"triangle index", indices + 8, 100000, "out of range"},
        {"shape vertex order", firstMoved + 4, 0, "out of order"},
        {"non-finite vertex", vertices + 4, 0x7fc00000u, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the whole file, so its reason can't come from an earlier case's
        // damage.
        std::vector<std::uint8_t> bytes = whole;
        PutU32(bytes, c.at, c.value);
        EXPECT_NE(ErrorOf(bytes).find(c.says), std::string::npos) << ErrorOf(bytes);
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    const std::uint64_t size = longer.size();
    // The header is made to agree with the extra byte, which leaves the byte itself as the only
    // thing to refuse.
    std::memcpy(longer.data() + 40, &size, 8);
    EXPECT_NE(ErrorOf(longer).find("follow the mesh"), std::string::npos);
}

TEST(MeshBinaryTest, ADamagedColliderTreeIsRefused) {
    const MeshColliderTree good = TriangleBVH(Ball()).Export();
    ASSERT_GT(good.nodes.size(), 3u);
    // Finds a node whose first child is another node. A count of 0 marks such a child; any other
    // count makes it a leaf, and child is then its first slot.
    auto inner = [&good]() {
        for (size_t i = 0; i < good.nodes.size(); ++i) {
            if (good.nodes[i].count[0] == 0) return i;
        }
        return size_t{0};
    };
    const size_t parent = inner();
    struct Case {
        const char* what;
        std::function<void(MeshColliderTree&)> spoil;
        const char* says;
    };
    // Children must come after their parent in the array, so a node naming itself is out of order.
    // The shared child keeps that order, 1 after 0, and so reaches the check for two parents.
    const Case cases[] = {
        {"no nodes", [](MeshColliderTree& t) { t.nodes.clear(); }, "no nodes"},
        {"a loop", [&](MeshColliderTree& t) { t.nodes[parent].child[0] = static_cast<std::uint32_t>(parent); }, "out of order"},
        {"a child past the end", [&](MeshColliderTree& t) { t.nodes[parent].child[0] = 1u << 20; }, "out of order"},
        {"a shared child",
         [&](MeshColliderTree& t) {
             t.nodes[0].count[0] = 0;
             t.nodes[0].count[1] = 0;
             t.nodes[0].child[0] = 1;
             t.nodes[0].child[1] = 1;
         },
         "two parents"},
        {"a leaf past the slots", [](MeshColliderTree& t) { t.nodes[0].count[0] = 1; t.nodes[0].child[0] = 1u << 30; }, "past the slots"},
        {"a slot out of range", [](MeshColliderTree& t) { t.triangles[0] = 1u << 20; }, "out of range"},
        {"too deep",
         [](MeshColliderTree& t) {
             t.nodes.assign(MeshColliderTree::kMaxDepth + 2, t.nodes[0]);
             // Makes a chain in which node i leads to node i + 1 and to a one-slot leaf. The order
             // is right and each node has one parent, so only the depth is wrong.
             for (size_t i = 0; i < t.nodes.size(); ++i) {
                 t.nodes[i].count[0] = 0;
                 t.nodes[i].child[0] = static_cast<std::uint32_t>(i + 1);
                 t.nodes[i].count[1] = 1;
                 t.nodes[i].child[1] = 0;
             }
             // The last node's first child would be past the end, so it becomes a leaf as well.
             t.nodes.back().count[0] = 1;
             t.nodes.back().child[0] = 0;
         },
         "deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshColliderTree tree = good;
        c.spoil(tree);
        // The writer has to let the bad tree through, since the refusal is expected from reading
        // the file.
        EXPECT_NE(ErrorOf(BallFile(&tree)).find(c.says), std::string::npos) << ErrorOf(BallFile(&tree));
    }
}

// Finite coordinates near the ends of the float range (which a mesh file or an OBJ may hold)
// overflow the centroids the tree is binned by; the tree still builds and answers rays.
TEST(MeshBinaryTest, ATreeBuildsOverCoordinatesNearTheFloatRangesEnds) {
    Mesh m;
    const float big = std::numeric_limits<float>::max() * 0.9f;
    // The triangles alternate between the two ends, so even the distance between them, 1.8 times
    // the largest float, overflows.
    for (int i = 0; i < 40; ++i) {
        const float x = i % 2 == 0 ? big : -big;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{x, static_cast<float>(i), 0}, {x, static_cast<float>(i) + 1, 0},
                                             {x, static_cast<float>(i), 1}});
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
    }
    // The 40 far triangles used vertices 0 to 119, so this one takes 120 to 122 and is triangle
    // 40. The ray meets its plane at z = 5, within the range of 10.
    m.vertices.insert(m.vertices.end(), {{-1, -1, 5}, {-1, 1, 5}, {1, -1, 5}});
    m.triangles.insert(m.triangles.end(), {120, 121, 122});
    const TriangleBVH tree(m);
    TriangleBVH::Hit hit;
    EXPECT_TRUE(tree.Raycast({-0.5f, -0.5f, 0}, {0, 0, 1}, 10, true, hit));
    EXPECT_EQ(hit.triangle, 40);
}

TEST(MeshBinaryTest, TheLoaderPrefersTheBinaryFormAndLogsADamagedOne) {
    test::TempResources resources;
    const std::vector<std::uint8_t> file = BallFile();
    resources.Write("_Models/ball.mesh", std::string(file.begin(), file.end()));
    // The text form beside it has only three vertices, so the vertex count below tells which of
    // the two was loaded.
    resources.Write("_Models/ball.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    resources.Write("_Models/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const auto ball = Mesh::Load("_Models/ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name, "ball");
    EXPECT_EQ(ball->vertices.size(), Ball().vertices.size());
    EXPECT_EQ(ball->blendShapeCount(), 2);
    ASSERT_NE(Mesh::Load("_Models/tri"), nullptr);
    EXPECT_EQ(Mesh::Load("_Models/tri")->triangles.size(), 3u);

    resources.Write("_Models/ball.mesh", std::string(file.begin(), file.begin() + 100));
    LogCapture log;
    // The same path must be read again although the first ball is still held, and the good
    // ball.obj beside it must not stand in for the damaged file.
    EXPECT_EQ(Mesh::Load("_Models/ball"), nullptr);
    EXPECT_TRUE(log.Contains("ball.mesh cannot be read"));
}

}  // namespace
}  // namespace oto
