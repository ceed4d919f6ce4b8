// Blend shapes: weights morph the mesh exactly, the morphed copy is rebuilt only when something
// changed, and shapes load from the ".blend.json" beside a mesh.
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RegisterRenderComponents.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace oto {
namespace {

// Three corners of a triangle; "Swell" lifts them by (0, 2, 4) times their index + 1, "Pinch"
// pulls them towards x by -2; normals turn from -Z towards +Y under "Swell".
std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Pimple";
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->triangles = {0, 1, 2};
    // The normals' offset (0, 2, 1) cancels the -1 in z at full weight and leaves (0, 2, 0),
    // straight up.
    mesh->blendShapes.push_back(
        {"Swell", {{0, 2, 4}, {0, 4, 8}, {0, 6, 12}}, {{0, 2, 1}, {0, 2, 1}, {0, 2, 1}}});
    // No offsets for normals, so this shape leaves them as they are.
    mesh->blendShapes.push_back({"Pinch", {{-2, 0, 0}, {-2, 0, 0}, {-2, 0, 0}}, {}});
    return mesh;
}

// The tests that compare pointers keep their own reference to the mesh they hand to Make, since
// the renderer may return either that mesh or its morphed copy.
class BlendShapeTest : public testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    SkinnedMeshRenderer* Make(std::shared_ptr<Mesh> mesh) {
        auto* smr = GameObject::Create("Pimple")->AddComponent<SkinnedMeshRenderer>();
        smr->SetSharedMesh(std::move(mesh));
        return smr;
    }
    World world;
};

TEST_F(BlendShapeTest, WeightsAddEachShapeInProportion) {
    const auto mesh = Triangle();
    SkinnedMeshRenderer* smr = Make(mesh);
    EXPECT_EQ(smr->blendShapeCount(), 2);
    EXPECT_EQ(smr->GetBlendShapeIndex("Pinch"), 1);
    EXPECT_EQ(smr->GetBlendShapeIndex("Nose"), -1);
    struct Case {
        float swell, pinch;
    };
    // One renderer goes through all the cases, so weights left from the case before must be
    // replaced and not added to.
    for (const Case c :
         {Case{0, 0}, Case{50, 0}, Case{100, 0}, Case{0, 100}, Case{50, 50}, Case{100, 100}, Case{25, 75}}) {
        SCOPED_TRACE(std::to_string(c.swell) + " / " + std::to_string(c.pinch));
        smr->SetBlendShapeWeight(0, c.swell);
        smr->SetBlendShapeWeight(1, c.pinch);
        EXPECT_EQ(smr->GetBlendShapeWeight(0), c.swell);
        const std::shared_ptr<Mesh> out = smr->RenderMesh();
        ASSERT_NE(out, nullptr);
        // With both weights at 50, vertex 1 (k = 2) is (0, 1, 0) + (0, 2, 4) + (-1, 0, 0) = (-1,
        // 3, 4). Weights in quarters are exact in binary, so the positions can be compared
        // exactly.
        for (size_t v = 0; v < 3; ++v) {
            const float k = static_cast<float>(v + 1);
            const Vector3 expected = mesh->vertices[v] + Vector3(0, 2 * k, 4 * k) * (c.swell / 100) +
                                     Vector3(-2, 0, 0) * (c.pinch / 100);
            EXPECT_EQ(out->vertices[v], expected) << "vertex " << v;
        }
        // Only "Swell" has normals, so `pinch` is left out. At 50 the sum is (0, 1, -0.5), which
        // is then brought to length 1.
        const Vector3 normal = glm::normalize(Vector3(0, 0, -1) + Vector3(0, 2, 1) * (c.swell / 100));
        EXPECT_NEAR(glm::distance(out->normals[0], normal), 0, 1e-6f);
        EXPECT_EQ(out->triangles, mesh->triangles);
    }
    EXPECT_EQ(mesh->vertices[1], Vector3(0, 1, 0)) << "the shared mesh is never changed";
    Mesh baked;
    // The weights are still 25 and 75 from the last case. The baked mesh has no shapes, so the
    // offsets it already contains cannot be applied again.
    smr->BakeMesh(baked);
    EXPECT_EQ(baked.vertices, smr->RenderMesh()->vertices);
    EXPECT_TRUE(baked.blendShapes.empty());
}

TEST_F(BlendShapeTest, TheMorphedCopyIsRebuiltOnlyWhenAWeightOrTheMeshChanges) {
    const auto mesh = Triangle();
    SkinnedMeshRenderer* smr = Make(mesh);
    // Compares pointers: without weights no copy is handed out.
    EXPECT_EQ(smr->RenderMesh(), mesh) << "nothing weighted: the shared mesh itself";
    smr->SetBlendShapeWeight(0, 40);
    const std::shared_ptr<Mesh> morphed = smr->RenderMesh();
    ASSERT_NE(morphed, mesh);
    // The version goes up with each rebuild, which makes it possible to tell a rebuilt copy from
    // one merely returned again.
    const std::uint64_t version = morphed->version;
    EXPECT_EQ(smr->RenderMesh()->version, version);
    smr->SetBlendShapeWeight(0, 40);  // the same weight again
    EXPECT_EQ(smr->RenderMesh()->version, version);
    smr->SetBlendShapeWeight(0, 41);
    // The object stays the same while its contents change, so a user of the mesh has to watch the
    // version and not the pointer.
    EXPECT_EQ(smr->RenderMesh(), morphed) << "the copy is reused";
    EXPECT_GT(morphed->version, version);
    const std::uint64_t v2 = morphed->version;
    mesh->vertices[0] = {5, 5, 5};
    // The vertices are written directly, so this call is what announces the change. "Swell" moves
    // only y and z, so x is exactly the new 5 at weight 41.
    mesh->MarkModified();
    EXPECT_GT(smr->RenderMesh()->version, v2);
    EXPECT_FLOAT_EQ(smr->RenderMesh()->vertices[0].x, 5);
    // The last weight is gone, so the shared mesh itself is returned again.
    smr->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(smr->RenderMesh(), mesh);
}

TEST_F(BlendShapeTest, WeightsStayInRangeAndBadIndicesAreLogged) {
    SkinnedMeshRenderer* smr = Make(Triangle());
    // Weights are held between 0 and 100.
    smr->SetBlendShapeWeight(0, 130);
    EXPECT_EQ(smr->GetBlendShapeWeight(0), 100);
    smr->SetBlendShapeWeight(0, -5);
    EXPECT_EQ(smr->GetBlendShapeWeight(0), 0);
    LogCapture log;
    // There are two shapes, so 2 is the first index past the end.
    smr->SetBlendShapeWeight(2, 50);
    smr->SetBlendShapeWeight(-1, 50);
    // Comparisons with a NaN are false, so limiting to a range may not catch it; it is refused
    // with a message of its own and the weight stays 0.
    smr->SetBlendShapeWeight(1, std::nanf(""));
    // Counted before the reads below, so a message from those would not matter.
    EXPECT_EQ(log.Count("out of bounds"), 2);
    EXPECT_EQ(log.Count("not a number"), 1);
    EXPECT_EQ(smr->GetBlendShapeWeight(2), 0);
    EXPECT_EQ(smr->GetBlendShapeWeight(1), 0);
    // No mesh at all: nothing to draw, nothing to weigh.
    auto* empty = GameObject::Create("Empty")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(empty->RenderMesh(), nullptr);
    EXPECT_EQ(empty->blendShapeCount(), 0);
}

// Four OBJ positions, used by the faces out of order and with a seam (position 1 twice, with two
// texture coordinates), and position 3 used by no face.
constexpr const char* kObj = R"(v 0 0 0
v 1 0 0
v 0 1 0
v 9 9 9
vt 0 0
vt 1 0
vt 0 1
vt 1 1
f 3/3 2/2 1/1
f 1/1 2/4 3/3
)";

TEST_F(BlendShapeTest, ShapeOffsetsFollowTheObjPositionsThroughTheLoadersVertexOrder) {
    std::vector<std::uint32_t> sources;
    // `sources` receives, for each vertex of the mesh, the index from 0 of the OBJ position it was
    // made from. Shape files count in positions, so this is the link between the two.
    const auto mesh = Mesh::ParseObj(kObj, "test.obj", &sources);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(sources.size(), mesh->vertices.size());
    const char* blend = R"({ "blendShapes": [
        { "name": "Dense", "deltaVertices": [[1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]] },
        { "name": "Sparse", "indices": [1, 3], "deltaVertices": [[0, 5, 0], [0, 6, 0]],
          "deltaNormals": [[0, 0, 1], [0, 0, 1]] } ] })";
    // "Dense" has an offset for all four positions, even the unused one. "Sparse" names positions
    // 1 and 3; no face uses 3, so its offset of 6 must turn up nowhere.
    ASSERT_TRUE(Mesh::LoadBlendShapes(*mesh, blend, "test.blend.json", sources));
    ASSERT_EQ(mesh->blendShapeCount(), 2);
    const BlendShape& dense = mesh->blendShapes[0];
    const BlendShape& sparse = mesh->blendShapes[1];
    // Offsets are stored for each vertex of the mesh, in its order, and a sparse list is filled up
    // with zeros.
    ASSERT_EQ(dense.deltaVertices.size(), mesh->vertices.size());
    EXPECT_TRUE(dense.deltaNormals.empty());
    ASSERT_EQ(sparse.deltaNormals.size(), mesh->vertices.size());
    int seam = 0;
    for (size_t v = 0; v < mesh->vertices.size(); ++v) {
        const std::uint32_t p = sources[v];
        // The x offset is the position's index plus 1, so it shows which position a vertex got its
        // offset from.
        EXPECT_EQ(dense.deltaVertices[v].x, static_cast<float>(p + 1)) << "vertex " << v;
        EXPECT_EQ(sparse.deltaVertices[v].y, p == 1 ? 5.0f : 0.0f) << "vertex " << v;
        if (p == 1) ++seam;
    }
    EXPECT_EQ(seam, 2) << "both copies of the seam's position move together";
}

TEST_F(BlendShapeTest, WrittenShapesReadBackExactly) {
    Mesh mesh = *Triangle();
    // Both the position and the normal offset are zero, so vertex 1 is left out of the written
    // shape, and its index list is [0, 2].
    mesh.blendShapes[0].deltaVertices[1] = {0, 0, 0};  // a vertex the shape leaves alone
    mesh.blendShapes[0].deltaNormals[1] = {0, 0, 0};
    // Values that come back changed if too few digits are written; the comparison below is exact.
    mesh.blendShapes[1].deltaVertices[2] = {0.1f, -1e-7f, 3.3333333f};
    const std::string text = Mesh::WriteBlendShapes(mesh);
    Mesh read = mesh;
    // The shapes compared below can then only come from the text.
    read.blendShapes.clear();
    // An empty source list means that the offsets are in the mesh's own vertex order.
    ASSERT_TRUE(Mesh::LoadBlendShapes(read, text, "written", {}));
    ASSERT_EQ(read.blendShapeCount(), 2);
    for (size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(read.blendShapes[s].name, mesh.blendShapes[s].name);
        EXPECT_EQ(read.blendShapes[s].deltaVertices, mesh.blendShapes[s].deltaVertices);
        EXPECT_EQ(read.blendShapes[s].deltaNormals, mesh.blendShapes[s].deltaNormals);
    }
    EXPECT_EQ(nlohmann::json::parse(text)["blendShapes"][0]["indices"], nlohmann::json::parse("[0, 2]"));
}

TEST_F(BlendShapeTest, BadShapesAreLoggedAndSkipped) {
    struct Case {
        const char* label;
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"no name", R"({"blendShapes": [{"deltaVertices": [[0,0,0],[0,0,0],[0,0,0]]}]})", "has no name"},
        {"too few offsets", R"({"blendShapes": [{"name": "A", "deltaVertices": [[0,0,0]]}]})",
         "1 offsets for 3"},
        {"an index out of range",
         R"({"blendShapes": [{"name": "A", "indices": [7], "deltaVertices": [[0,1,0]]}]})", "out of range"},
        {"indices that do not match",
         R"({"blendShapes": [{"name": "A", "indices": [0, 1], "deltaVertices": [[0,1,0]]}]})",
         "differ in length"},
        {"not a vector", R"({"blendShapes": [{"name": "A", "deltaVertices": [[0,0],[0,0,0],[0,0,0]]}]})",
         "is not [x, y, z]"},
        {"a name twice", R"({"blendShapes": [{"name": "A", "deltaVertices": [[0,0,0],[0,0,0],[0,0,0]]},
                                             {"name": "A", "deltaVertices": [[0,0,0],[0,0,0],[0,0,0]]}]})",
         "is taken"},
        {"no offsets", R"({"blendShapes": [{"name": "A"}]})", "no deltaVertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mesh mesh = *Triangle();
        LogCapture log;
        // A bad shape is skipped and the load still succeeds; only text that does not parse gives
        // false, as at the end.
        EXPECT_TRUE(Mesh::LoadBlendShapes(mesh, c.json, "bad.blend.json", {}));
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back());
        // The triangle starts with two shapes of its own, so a count of at most 1 also shows that
        // loading drops the old ones. 1 is left when a name comes twice: the first is kept.
        EXPECT_LE(mesh.blendShapeCount(), 1);
    }
    Mesh mesh = *Triangle();
    LogCapture log;
    EXPECT_FALSE(Mesh::LoadBlendShapes(mesh, "{ broken", "bad.blend.json", {}));
    // The triangle's own two shapes are gone even though the load failed.
    EXPECT_EQ(mesh.blendShapeCount(), 0);
}

TEST_F(BlendShapeTest, AMeshLoadsItsShapesFromTheFileBesideItAndATemplateWeighsThem) {
    test::TempResources resources;
    resources.Write("_Models/pimple.obj", kObj);
    resources.Write(
        "_Models/pimple.blend.json",
        R"({ "blendShapes": [ { "name": "Burst", "indices": [2], "deltaVertices": [[0, 0, -1]] } ] })");
    // The same mesh without a file beside it: it loads as usual and has no shapes.
    resources.Write("_Models/plain.obj", kObj);
    const auto mesh = Mesh::Load("_Models/pimple");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->blendShapeCount(), 1);
    EXPECT_EQ(mesh->blendShapes[0].name, "Burst");
    EXPECT_EQ(Mesh::Load("_Models/plain")->blendShapeCount(), 0);

    RegisterRenderComponents();
    // The weights are a list by shape index, so 50 goes to "Burst".
    const auto nodes = nlohmann::json::parse(R"([ { "name": "Pimple", "components": [
        { "type": "SkinnedMeshRenderer", "mesh": "_Models/pimple", "blendShapeWeights": [50] } ] } ])");
    LogCapture log;
    const auto built = BuildObjects(nodes, "test");
    EXPECT_EQ(log.Count("has no field"), 0);
    ASSERT_EQ(built.size(), 1u);
    auto* smr = built[0]->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(smr, nullptr);
    // The template gets the cached mesh that was loaded above, since no file was written in
    // between.
    EXPECT_EQ(smr->sharedMesh(), mesh);
    EXPECT_EQ(smr->GetBlendShapeWeight(0), 50);
    float lowest = 0;
    for (const Vector3& v : smr->RenderMesh()->vertices) lowest = std::min(lowest, v.z);
    // "Burst" moves one position by -1 in z, and half of that is -0.5. The other vertices stay at
    // z 0, so the lowest is the one that moved.
    EXPECT_FLOAT_EQ(lowest, -0.5f);
}

}  // namespace
}  // namespace oto
