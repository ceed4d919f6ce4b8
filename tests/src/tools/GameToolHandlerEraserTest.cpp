/*
 * Checks how the eraser tools clean painted layers, by building small scenes from resources
 * written at run time and driving the tools through show, press and drag. A shared fixture writes
 * pictures, materials, meshes and obstacle prefabs; one derived fixture sets the scene in the ear
 * canal, the other on the outer ear. Tests write their resources, make the tools, show them and
 * send drag moves, then read the result from a layer's pixel alpha or colour alpha, its completed
 * state and the tool's finished state. Resources have to be written before the tool or obstacle
 * that loads them is made, and aiming relies on the tool having arrived first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ProceduralMesh.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerEraseDirtyIn.h"
#include "src/tools/GameToolHandlerEraseHurtIn.h"
#include "src/tools/GameToolHandlerEraseScarIn.h"
#include "src/tools/GameToolHandlerEraseScarOut.h"
#include "src/tools/GameToolHandlerEraseSwellingOut.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

// Where the outer-ear erasers arrive on the screen plane (their fly-in ends there).
const oto::Vector3 kScarSprayArrives{-5.459863f, 59.03135f, -56.0f};
const oto::Vector3 kIcePadArrives{-4.72f, 56.31f, -56.0f};

// Reads the layer's pixel array rather than the texture itself, row by row: on a 32-pixel-wide
// layer (16, 16) is entry 16 * 32 + 16 = 528. Nothing is range-checked, so the layer must already
// have its paint texture and the coordinates must lie inside it.
int AlphaAt(const GameObstacleHandler& pLayer, int pX, int pY) {
    return pLayer.ColorArray[static_cast<std::size_t>(pY * pLayer.PaintTexture->width() + pX)].a;
}

// Holds what both scenes share: uniform layers and brushes, so that a pixel in the middle stands
// for the whole layer, and helpers that assemble prefab JSON from pieces.
class EraserTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        // These bags are static and outlive a test. Without emptying them, the draws and the
        // remaining counts checked below would depend on which tests ran earlier in the same
        // process.
        GameToolHandlerEraseDirtyIn::RandomList.clear();
        GameToolHandlerEraseScarIn::RandomList.clear();
        // Layers fully dirty; a brush twice the layer's size covers it whole wherever it lands,
        // so one stroke anywhere on a layer tells what a stroke does.
        WritePicture("Textures/Test/Dirty.png", 32, 32, 255);
        WritePicture("Textures/Test/Brush.png", 64, 64, 255);
        // A weak brush for counting strokes: its alpha of 10 takes a full layer from 255 to 245,
        // where the 255 brush would wipe it to 0 at once and hide any further stroke.
        WritePicture("Textures/Test/Soft.png", 64, 64, 10);
        for (const char* name : {"Wound", "Dirt", "Healed", "Scar", "Swelling"}) {
            WriteResource(std::string("Materials/Test/") + name + ".mat.json",
                          R"({"shader": "Transparent/Diffuse", "mainTexture": "Textures/Test/Dirty"})");
        }
        // An inward-facing lining just off the canal's wall, and a square facing the camera.
        oto::procedural::EarCanalParams lining;
        // Starts from the default canal shape and takes the same 0.05 off both radii, so a ray
        // from inside meets the lining before a wall of the default radii. Bend, noise and eardrum
        // are off to leave a plain tube.
        lining.bend = 0;
        lining.wallNoise = 0;
        lining.eardrum = false;
        lining.openingRadius -= 0.05f;
        lining.endRadius -= 0.05f;
        WriteResource("_Models/Test/Lining.obj", oto::procedural::WriteObj(oto::procedural::EarCanalMesh(lining)));
        oto::Mesh square = oto::procedural::Plane(6, 6, 1, 1);
        // The plane's up axis is turned onto +Z in the vertices themselves, so the prefabs that
        // use the square need no rotation of their own.
        oto::procedural::TransformMesh(
            square, oto::math::TRS({0, 0, 0}, oto::math::FromToRotation({0, 1, 0}, {0, 0, 1}), {1, 1, 1}));
        WriteResource("_Models/Test/Square.obj", oto::procedural::WriteObj(square));
    }

    // Fills the picture with one colour, so just the alpha differs between layers and brushes. A
    // failed write is reported here, but the assertion leaves this helper alone and the calling
    // test carries on.
    void WritePicture(const std::string& pPath, int pW, int pH, std::uint8_t pAlpha) {
        std::vector<oto::Color32> pixels(static_cast<std::size_t>(pW * pH), {120, 60, 40, pAlpha});
        const auto path = TempDir() / "resources" / pPath;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(oto::ImageIO::WritePng(path.string(), pW, pH, pixels));
    }

    // A paint model: the mesh drawn with its materials and met by the erasers' rays.
    static std::string PaintModel(const std::string& pName, const std::string& pMesh,
                                  const std::string& pMaterials, const std::string& pHandlers,
                                  const oto::Vector3& pAt = {0, 0, 0}) {
        // The same mesh is drawn and used as collider, so a ray hit corresponds to a place on the
        // visible surface. The order in pMaterials sets the material indices, and pHandlers is
        // pasted straight after the collider, so it must be empty or begin with a comma.
        return R"({"name": ")" + pName + R"(", "layer": 8, "transform": {"localPosition": [)" +
               std::to_string(pAt.x) + ", " + std::to_string(pAt.y) + ", " + std::to_string(pAt.z) +
               R"(]}, "components": [{"type": "MeshFilter", "mesh": ")" + pMesh +
               R"("}, {"type": "MeshRenderer", "materials": [)" + pMaterials + R"(]},
                 {"type": "MeshCollider", "sharedMesh": ")" + pMesh + "\"}" + pHandlers + "]}";
    }
    // Gives one component entry with a leading comma, ready to be appended to the component list
    // in PaintModel.
    static std::string Layer(const std::string& pKind, const std::string& pBrush = "Textures/Test/Brush") {
        return R"(, {"type": "GameObstacleHandler", "SelfType": ")" + pKind + R"(", "BrushTex": ")" + pBrush +
               "\"}";
    }

    // A dirt resource as the game's: a stain whose paint model also carries a wound layer.
    void WriteDirt(int pIndex) {
        // The wound's material comes first and the dirt's second, giving them indices 0 and 1. The
        // wound handler sits on the paint model itself, while the stain handler sits on its
        // parent, so two handlers work on one renderer.
        const std::string model = PaintModel("PaintModel", "_Models/Test/Lining",
                                             R"("Materials/Test/Wound", "Materials/Test/Dirt")", Layer("EraseHurt"));
        WriteResource("Obstacle_EraseDirty_00" + std::to_string(pIndex) + ".prefab.json",
                      R"({"name": "Dirt", "transform": {"localPosition": [3.2, 64.9, -61.5]}, "children": [
                           {"name": "Stain", "components": [{"type": "GameObstacleHandler", "SelfType": "EraseDirty",
                             "BrushTex": "Textures/Test/Brush", "SkinPovitTrans": {"ref": "Stain/Pivot"}}],
                            "children": [{"name": "Pivot"}, )" +
                          model + "]}]}");
    }
    // Two scar layers one behind the other, and a swelling in front of them.
    void WriteScars(const oto::Vector3& pAt, const std::string& pBrush) {
        // Healed skin is material 0 and the scar material 1, the same order of lower and upper
        // layer as in the dirt model.
        const std::string mats = R"("Materials/Test/Healed", "Materials/Test/Scar")";
        const std::string body =
            R"({"name": "Scars", "transform": {"localPosition": [)" + std::to_string(pAt.x) + ", " +
            std::to_string(pAt.y) + ", " + std::to_string(pAt.z) + R"(]}, "children": [)" +
            PaintModel("Front", "_Models/Test/Square", mats, Layer("EraseScar", pBrush)) + ", " +
            PaintModel("Back", "_Models/Test/Square", mats, Layer("EraseScar", pBrush), {0, 0, -0.3f}) + ", " +
            PaintModel("Swelling", "_Models/Test/Square", R"("Materials/Test/Swelling")", Layer("EraseSwelling"),
                       {0, 0, 0.3f}) +
            "]}";
        // The three numbered resources have identical content, so the scene is the same whichever
        // of these numbers gets loaded.
        for (int n = 1; n <= 3; ++n) WriteResource("Obstacle_EraseScar_00" + std::to_string(n) + ".prefab.json", body);
    }

    template <class T>
    T* Make(ToolType pType) {
        // Gives null both when no tool was made and when the tool is of another class than T,
        // which is why callers check the result before using it.
        return dynamic_cast<T*>(MakeTool(pType));
    }
};

// ---- in the canal ----

class InEarEraserTest : public EraserTest {
  protected:
    void SetUp() override {
        EraserTest::SetUp();
        BuildCanal();
        // Number 2 is left out on purpose of the set: the stains the bag is expected to hand out
        // are 1, 3, 4 and 5, and these are the ones that need a resource.
        for (int n : {1, 3, 4, 5}) WriteDirt(n);
        // The nozzle just off the wall the tool sits against.
        WriteTool(ToolType::EraseDirtyIn, "GameToolHandlerEraseDirtyIn",
                  R"("transform": {"localPosition": [0, -2.2, 0]},)");
        WriteTool(ToolType::EraseHurtIn, "GameToolHandlerEraseHurtIn",
                  R"("transform": {"localPosition": [0, -0.4, 0]},)");
    }
};

// Making the tool draws its stain number, so each round of the loop stands for one level. Four
// stains twice over make a bag of eight.
TEST_F(InEarEraserTest, DirtBagGivesEachStainTwiceInEightLevelsThenRefills) {
    std::map<int, int> drawn;
    for (int level = 0; level < 8; ++level) {
        auto* spray = Make<GameToolHandlerEraseDirtyIn>(ToolType::EraseDirtyIn);
        ASSERT_NE(spray, nullptr);
        ++drawn[spray->m_DirtNumber];
    }
    // Comparing the whole map also catches a number outside the four, which checking single counts
    // would miss.
    EXPECT_EQ(drawn, (std::map<int, int>{{1, 2}, {3, 2}, {4, 2}, {5, 2}}));
    EXPECT_TRUE(GameToolHandlerEraseDirtyIn::RandomList.empty());
    ASSERT_NE(Make<GameToolHandlerEraseDirtyIn>(ToolType::EraseDirtyIn), nullptr);
    // The bag is refilled at the ninth draw, not when it runs empty: eight new entries less the
    // one just drawn leave seven.
    EXPECT_EQ(GameToolHandlerEraseDirtyIn::RandomList.size(), 7u);
}

// Follows both tools over one model. The wound arrives with the spray's dirt, so the spray has to
// exist before the ointment can collect anything.
TEST_F(InEarEraserTest, SprayWashesTheStainUnderItsNozzleAndLeavesTheWoundForTheOintment) {
    auto* spray = Make<GameToolHandlerEraseDirtyIn>(ToolType::EraseDirtyIn);
    auto* ointment = Make<GameToolHandlerEraseHurtIn>(ToolType::EraseHurtIn);
    ASSERT_NE(spray, nullptr);
    ASSERT_NE(ointment, nullptr);
    ASSERT_EQ(spray->AllObstacles.size(), 1u);
    GameObstacleHandler* stain = spray->AllObstacles[0].get();
    EXPECT_EQ(stain->SelfType, ObstacleType::EraseDirty);
    // The ointment has nothing to heal until the camera is in the ear.
    EXPECT_TRUE(ointment->AllObstacles.empty());
    spray->ReadyToShow();
    ointment->ReadyToShow();
    ASSERT_EQ(ointment->AllObstacles.size(), 1u);
    GameObstacleHandler* wound = ointment->AllObstacles[0].get();
    EXPECT_TRUE(wound->IsFadeAlpha);
    // One paint model, its material copies shared: the stain paints material 1, the wound 0.
    EXPECT_NE(stain->PaintTexture, wound->PaintTexture);

    ShowTool(*spray);
    ASSERT_EQ(spray->ToolTips.size(), 1u);
    EXPECT_TRUE(spray->ToolTips[0]->activeSelf());
    // The first argument is the drag phase: 0 begins, 1 moves, 2 ends. A single move is enough
    // here, as the full-strength brush takes 255 to 0 and covers the layer.
    spray->ProcessDrag(1, Event({0, 3}));
    EXPECT_TRUE(stain->IsCompleted());
    EXPECT_EQ(stain->DirtyPixelCount(), 0);
    EXPECT_FALSE(spray->ToolTips[0]->activeSelf());
    EXPECT_TRUE(spray->IsFinished());
    EXPECT_EQ(AlphaAt(*wound, 16, 16), 255);
    // Drag begin and end paint nothing.
    ShowTool(*ointment);
    ointment->ProcessDrag(0, Event({0, 3}));
    ointment->ProcessDrag(2, Event({0, 3}));
    EXPECT_EQ(AlphaAt(*wound, 16, 16), 255);

    // The ointment's brush is an eighth as strong: 32 off per stroke, clean below 121.
    int strokes = 0;
    // The wound goes 223, 191, 159, 127, 95, so the fourth stroke still leaves it above the limit
    // and the fifth completes it. The cap of 20 ends the loop if the strokes have no effect.
    while (!wound->IsCompleted() && strokes < 20) {
        ointment->ProcessDrag(1, Event({0, 3}));
        ++strokes;
        Step();
    }
    EXPECT_EQ(strokes, 5);
    EXPECT_EQ(AlphaAt(*wound, 16, 16), 255 - 5 * 32);
    EXPECT_TRUE(ointment->IsFinished());
}

// A swelling waiting for the later pad lies over the stain, on the obstacle layer too: the spray
// and the ointment still reach the stain and the wound beneath it (else part of them could never
// be cleaned), and the swelling is left as it was.
TEST_F(InEarEraserTest, SwellingOverTheStainDoesNotShieldItFromTheSprayOrTheOintment) {
    // The ointment's tip a little off the wound, so that a swelling fits in between.
    WriteTool(ToolType::EraseHurtIn, "GameToolHandlerEraseHurtIn", R"("transform": {"localPosition": [0, 0, 0]},)");
    auto* spray = Make<GameToolHandlerEraseDirtyIn>(ToolType::EraseDirtyIn);
    auto* ointment = Make<GameToolHandlerEraseHurtIn>(ToolType::EraseHurtIn);
    ASSERT_NE(spray, nullptr);
    ASSERT_NE(ointment, nullptr);
    spray->ReadyToShow();
    ointment->ReadyToShow();
    ASSERT_EQ(spray->AllObstacles.size(), 1u);
    ASSERT_EQ(ointment->AllObstacles.size(), 1u);
    GameObstacleHandler* stain = spray->AllObstacles[0].get();
    GameObstacleHandler* wound = ointment->AllObstacles[0].get();

    // A swelling bump halfway between a tool's tip and the wall it points at.
    auto swellingOver = [](GameToolHandler& pTool) {
        const oto::Transform* tip = pTool.CurCollider->transform();
        // Casts along the tool's downward axis, up to 100 units; mask 256 is 1 << 8, the obstacle
        // layer. The tool must already be shown, since the bump is placed from where its tip is
        // now.
        const auto hits = oto::Physics::RaycastAll(tip->position(), -tip->up(), 100, 256);
        EXPECT_FALSE(hits.empty());
        // With no hit the test has already failed, and the fallback of 1 merely avoids reading the
        // front of an empty list.
        const float halfway = hits.empty() ? 1.0f : hits.front().distance * 0.5f;
        oto::GameObject* go = oto::GameObject::Create("Swelling");
        go->SetLayer(8);
        go->transform()->SetPosition(tip->position() - tip->up() * halfway);
        // Keeps the sphere clear of both tip and wall. With the wall 0.4 away, halfway is 0.2 and
        // the radius 0.16, so the bump spans 0.04 to 0.36 along the ray.
        go->AddComponent<oto::SphereCollider>()->radius = std::min(0.3f, halfway * 0.8f);
        auto* swelling = go->AddComponent<GameObstacleHandler>();
        swelling->SelfType = ObstacleType::SwellingIn;
        return swelling;
    };

    ShowTool(*spray);
    ASSERT_TRUE(spray->CurCollider);
    GameObstacleHandler* swelling = swellingOver(*spray);
    spray->ProcessDrag(1, Event({0, 3}));
    EXPECT_TRUE(stain->IsCompleted());
    EXPECT_TRUE(spray->IsFinished());
    EXPECT_FALSE(swelling->IsCompleted());
    spray->Hide(0);

    ShowTool(*ointment);
    ASSERT_TRUE(ointment->CurCollider);
    // The ointment's tip differs from the spray's, so it gets a bump of its own, measured from its
    // own position; the earlier one stays in the scene.
    swellingOver(*ointment);
    const int before = AlphaAt(*wound, 16, 16);
    ointment->ProcessDrag(1, Event({0, 3}));
    EXPECT_LT(AlphaAt(*wound, 16, 16), before);
}

// Uses the soft brush so that puffs can be counted by the fall in alpha, first within one frame
// and then across twelve.
TEST_F(InEarEraserTest, InEarScarSprayPuffsAtMostOncePerCoolDown) {
    WriteTool(ToolType::EraseScarOut, "GameToolHandlerEraseScarIn", R"("transform": {"localPosition": [0, -1.8, 0]},)");
    const std::string model =
        PaintModel("PaintModel", "_Models/Test/Lining", R"("Materials/Test/Healed", "Materials/Test/Scar")",
                   Layer("EraseScar", "Textures/Test/Soft"));
    WriteResource("Obstacle_EraseScar_001.prefab.json",
                  R"({"name": "Scar", "transform": {"localPosition": [3.2, 64.9, -61.5]}, "children": [)" + model + "]}");
    auto* spray = Make<GameToolHandlerEraseScarIn>(ToolType::EraseScarOut);
    ASSERT_NE(spray, nullptr);
    // SetUp emptied the bag, so making this first tool filled it with eight and drew one.
    EXPECT_EQ(GameToolHandlerEraseScarIn::RandomList.size(), 7u);
    ASSERT_EQ(spray->AllObstacles.size(), 1u);
    GameObstacleHandler* scar = spray->AllObstacles[0].get();
    spray->ReadyToShow();
    ShowTool(*spray);
    Step(2);

    const float coolDown = GameConfig::Instance().ScarOutCoolDown;
    // If the cool-down were no longer than a frame, a puff at every move would be correct and the
    // counts below would prove nothing.
    ASSERT_GT(coolDown, oto::Time::deltaTime());
    // Three moves within one frame: one puff.
    for (int i = 0; i < 3; ++i) spray->ProcessDrag(1, Event({0, 2}));
    // One puff takes 255 to 245; three would have left 225.
    EXPECT_EQ(AlphaAt(*scar, 16, 16), 245);
    // A move every frame: a puff only once the cool-down has run out.
    int puffs = 0;
    // The puff just counted fell in this frame, so the first interval is measured from now.
    float last = oto::Time::time();
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        const int before = AlphaAt(*scar, 16, 16);
        spray->ProcessDrag(1, Event({0, 2}));
        // Even twelve further puffs would take 245 down to 125, so the alpha never bottoms out and
        // a puff always shows as a drop.
        if (AlphaAt(*scar, 16, 16) < before) {
            ++puffs;
            EXPECT_GE(oto::Time::time() - last, coolDown - 1e-4f);
            last = oto::Time::time();
        }
    }
    EXPECT_GT(puffs, 0);
    // Together with the check above, this shows that the cool-down ran out at least once within
    // the twelve frames and held back at least one move.
    EXPECT_LT(puffs, 12);
}

// ---- on the outer ear ----

class OuterEarEraserTest : public EraserTest {
  protected:
    void SetUp() override {
        EraserTest::SetUp();
        BuildOuterEar();
        WriteTool(ToolType::EraseScarOut, "GameToolHandlerEraseScarOut", "",
                  R"(, "SprayAnim": {"ref": "Cone"}, "SprayParticle": {"ref": "Mist"})");
        WriteTool(ToolType::EraseSwellingOut, "GameToolHandlerEraseSwellingOut", "",
                  R"(, "SelfParticle": {"ref": "Mist"})");
        // Has to follow the WriteTool calls, because it edits the files they wrote. The references
        // to Cone and Mist name children that exist only after this step.
        for (ToolType t : {ToolType::EraseScarOut, ToolType::EraseSwellingOut}) AddChildren(t);
    }
    // The spray cone and a mist under the tool.
    void AddChildren(ToolType pType) {
        const std::string name = "Tool_" + std::string(ToolTypeName(pType)) + "_001.prefab.json";
        std::string text = ReadResource(name);
        const std::string marker = R"("children": [)";
        // Inserts right after the opening bracket of the first children list. The inserted text
        // ends in a comma, so the tool's file must already list at least one child.
        text.insert(text.find(marker) + marker.size(),
                    R"({"name": "Cone"}, {"name": "Mist", "components": [{"type": "ParticleSystem"}]}, )");
        WriteResource(name, text);
    }
    std::string ReadResource(const std::string& pName) {
        std::ifstream in(TempDir() / "resources" / pName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(OuterEarEraserTest, ScarSprayErasesEveryScarItsLineOfSightPierces) {
    WriteScars(kScarSprayArrives, "Textures/Test/Brush");
    auto* spray = Make<GameToolHandlerEraseScarOut>(ToolType::EraseScarOut);
    ASSERT_NE(spray, nullptr);
    // The model carries three paint layers; the swelling is not among the spray's obstacles,
    // leaving the front and back scars.
    ASSERT_EQ(spray->AllObstacles.size(), 2u);
    EXPECT_FALSE(spray->SprayAnim->activeSelf());
    spray->Show(0);
    // Gives the fly-in time to end at the point where the scars were placed, so that the line of
    // sight passes through both.
    Step(25);
    spray->ProcessPress(true, Event({0, 0}));
    EXPECT_TRUE(spray->SprayAnim->activeSelf());
    Step();
    spray->ProcessDrag(1, Event({0, 2}));
    for (const auto& scar : spray->AllObstacles) EXPECT_TRUE(scar->IsCompleted()) << scar->name();
    EXPECT_TRUE(spray->IsFinished());
    spray->ProcessPress(false, Event({0, 0}));
    EXPECT_FALSE(spray->SprayAnim->activeSelf());
}

TEST_F(OuterEarEraserTest, IcePadFadesTheSwellingAtItsSpeedAndTakesItOnlyOnceShown) {
    WriteScars(kIcePadArrives, "Textures/Test/Brush");
    // No scar spray is made in this test, so the scar model that carries the swelling is created
    // directly for the pad to find.
    GameObstacleHandler::Create(ToolType::EraseScarOut, ObstacleType::EraseScar, nullptr, 1, true);
    auto* pad = Make<GameToolHandlerEraseSwellingOut>(ToolType::EraseSwellingOut);
    ASSERT_NE(pad, nullptr);
    pad->ReadyToShow();
    // The pad collects its swelling in Show, not in ReadyToShow, unlike the ointment in the canal.
    EXPECT_TRUE(pad->AllObstacles.empty());
    pad->Show(0);
    ASSERT_EQ(pad->AllObstacles.size(), 1u);
    GameObstacleHandler* swelling = pad->AllObstacles[0].get();
    ASSERT_NE(swelling->ChangeToMat, nullptr);
    // The pad starts lifted by 1 along its local z; the press then brings it down to 0 over the
    // following frames.
    EXPECT_FLOAT_EQ(pad->PrefabRoot->transform()->localPosition().z, 1.0f);
    Step(25);
    pad->ProcessPress(true, Event({0, 0}));
    Step(15);
    EXPECT_NEAR(pad->PrefabRoot->transform()->localPosition().z, 0.0f, 1e-4f);

    // The fade per move depends on speed and frame time, not on how far the pointer travels: the
    // loop below sends moves of zero length and still expects the same step.
    const float perMove = GameConfig::Instance().ScarSwellingSpeed * oto::Time::deltaTime();
    pad->ProcessDrag(1, Event({0, 1}));
    EXPECT_NEAR(swelling->ColorAlpha, 1 - perMove, 1e-5f);
    EXPECT_NEAR(swelling->ChangeToMat->color.a, swelling->ColorAlpha, 1e-5f);
    oto::ParticleSystem* mist = pad->SelfParticle.get();
    ASSERT_NE(mist, nullptr);
    EXPECT_TRUE(mist->isPlaying());
    // Starts at 1 because the move above has already faded the swelling once.
    int moves = 1;
    while (!swelling->IsCompleted() && moves < 500) {
        pad->ProcessDrag(1, Event({0, 0}));
        ++moves;
        Step();
    }
    EXPECT_TRUE(swelling->IsCompleted());
    EXPECT_LT(swelling->ColorAlpha, GameToolHandlerEraseSwellingOut::kGoneAlpha);
    // Gone at the first move that takes it below the line, not before.
    EXPECT_GT(moves * perMove, 1 - GameToolHandlerEraseSwellingOut::kGoneAlpha - 1e-4f);
    // Brackets the count from both sides: all the moves together reach the limit, one fewer does
    // not. The 1e-4 margins absorb rounding from repeated subtraction.
    EXPECT_LT((moves - 1) * perMove, 1 - GameToolHandlerEraseSwellingOut::kGoneAlpha + 1e-4f);
    EXPECT_TRUE(pad->IsFinished());
    // Off the ear: nothing to cool, the mist stops.
    pad->ProcessDrag(1, Event({-600, 0}));
    EXPECT_FALSE(mist->isPlaying());
}

}  // namespace
