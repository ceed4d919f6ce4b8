#include <string>

#include "ContentParts.h"
#include "NeedleArt.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

// The needles: the pimple needle for the outer ear and the syringe for the canal, each tool's
// template and its three skins.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// ---- the pimple needle ----
//
// The tool moves in a plane that lies behind parts of the outer ear's skin; its working end
// stands 4 toward the camera from the tool's origin, in front of the skin wherever a pimple
// site is, and a little above the pimple the origin is over, so that pushing the model down
// 0.9 presses across the pimple. The handle rises steeply toward the camera.

void BuildPimpleNeedles(ContentOut& out) {
    const std::string steel = WriteLook(out, "Tools", "NeedleSteel", {{0.84f, 0.86f, 0.9f, 1}, "", 0.9f});
    const std::string gold =
        WriteLook(out, "Tools", "NeedleGold", {{1.0f, 0.8f, 0.38f, 1}, "", 0.9f, {0.08f, 0.05f, 0.01f, 1}});
    const std::string pink = WriteLook(out, "Tools", "NeedlePink", {{1.0f, 0.55f, 0.72f, 1}, "", 0.6f});
    const std::string blueGrip = WriteLook(
        out, "Tools", "NeedleGripBlue",
        {{0.3f, 0.62f, 0.98f, 1}, "Textures/Patients/Fabric", 0.5f, kNoGlow, false, false, {4, 12}});
    const std::string wood = WriteLook(out, "Tools", "NeedleGripWood",
                                       {{0.6f, 0.38f, 0.24f, 1}, "Textures/Skin/HairStrands", 0.4f});
    const std::string white =
        WriteLook(out, "Tools", "NeedleGripWhite", {{0.97f, 0.97f, 0.99f, 1}, "", 0.5f});
    const std::string dir = "_Models/Tools/NeedlePimple/";
    const Vector3 end{0, 0.6f, 4.0f};
    const struct {
        const char* end;   // the working end's material
        const char* grip;  // the handle's
        int kind;          // 0 loop, 1 lancet, 2 double loop
    } looks[] = {{steel.c_str(), blueGrip.c_str(), 0},
                 {gold.c_str(), wood.c_str(), 1},
                 {pink.c_str(), white.c_str(), 2}};
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        Node skin = Group("NeedlePimple_" + id);
        Mesh tip;
        if (looks[i].kind == 1) {
            // A fine lancet, its point at the skin.
            tip = ToolModels::Rod({end + Vector3{0, 1.6f, 0.55f}, end + Vector3{0, 0.7f, 0.25f}, end},
                                  {0.1f, 0.065f, 0.012f});
        } else {
            // An extractor loop facing the skin, on a short neck.
            const float r = looks[i].kind == 2 ? 0.6f : 0.48f;
            tip = procedural::Torus(r, 0.085f, 32, 10);
            procedural::TransformMesh(tip,
                                      oto::math::TRS(end, oto::math::Euler({90, 0, 0}), oto::math::kOne));
            if (looks[i].kind == 2) {
                Mesh inner = procedural::Torus(r * 0.45f, 0.065f, 24, 8);
                procedural::TransformMesh(
                    inner, oto::math::TRS(end + Vector3{0, 0, 0.02f}, oto::math::Euler({90, 0, 0}),
                                          oto::math::kOne));
                procedural::Append(tip, inner);
            }
            procedural::Append(
                tip, ToolModels::Rod({end + Vector3{0, r, 0.05f}, end + Vector3{0, r + 0.9f, 0.35f}},
                                     {0.085f, 0.09f}));
        }
        skin.Child(Drawn(out, dir + "Tip_" + id, tip, looks[i].end, "Tip"));
        const Vector3 neck = end + (looks[i].kind == 1 ? Vector3{0, 1.6f, 0.55f} : Vector3{0, 1.4f, 0.4f});
        const Mesh shaft = ToolModels::Rod(
            {neck, neck + Vector3{0, 2.2f, 1.6f}, neck + Vector3{0, 4.5f, 3.4f}}, {0.1f, 0.12f, 0.14f});
        skin.Child(Drawn(out, dir + "Shaft_" + id, shaft, looks[i].end, "Shaft"));
        const Vector3 grip = neck + Vector3{0, 4.4f, 3.3f};
        Mesh handle = ToolModels::Rod({grip, grip + Vector3{0, 2.8f, 2.2f}, grip + Vector3{0, 5.6f, 4.4f}},
                                      {0.3f, 0.36f, 0.32f});
        if (i == 1) {
            procedural::Append(
                handle, procedural::UVSphere(0.38f, 16, 10),
                oto::math::TRS(grip + Vector3{0, 5.7f, 4.5f}, oto::math::Identity(), oto::math::kOne));
        }
        skin.Child(Drawn(out, dir + "Grip_" + id, handle, looks[i].grip, "Grip"));
        out.WriteJson("_Skins/NeedlePimple_" + id + ".prefab.json", skin.ToJson());
    }
    // The needle finds its group by a ray from the camera through its origin; the trigger only
    // marks that point.
    out.WriteJson("Tool_NeedlePimple_001.prefab.json",
                  ToolTemplate("NeedlePimple", "GameToolHandlerNeedlePimple", SphereTrigger(0.4f)).ToJson());
}

// ---- the syringe ----
//
// Drawn in the canal tools' frame: the needle's point at the origin toward -Z (deeper), the
// barrel back toward the opening. Turned onto a pimple, its +Z follows the pimple's up: the
// point goes into the pimple and the barrel stands off the wall.

void BuildSyringes(ContentOut& out) {
    const std::string steel = WriteLook(out, "Tools", "SyringeNeedle", {{0.85f, 0.87f, 0.9f, 1}, "", 0.95f});
    const std::string plunger = WriteLook(out, "Tools", "SyringePlunger", {{1, 1, 1, 1}, "", 0.4f});
    const struct {
        Color glass;
        Color hub;
        Color flange;
    } looks[] = {{{0.88f, 0.95f, 1.0f, 0.35f}, {0.35f, 0.8f, 0.55f, 1}, {0.96f, 0.97f, 0.98f, 1}},
                 {{1.0f, 0.9f, 0.95f, 0.35f}, {1.0f, 0.45f, 0.62f, 1}, {1.0f, 0.82f, 0.9f, 1}},
                 {{0.95f, 0.93f, 0.85f, 0.35f}, {1.0f, 0.75f, 0.3f, 1}, {1.0f, 0.8f, 0.42f, 1}}};
    const std::string dir = "_Models/Tools/Syringe/";
    constexpr float kRadius = 0.32f;
    constexpr float kFront = 1.55f;  // where the barrel begins behind the needle
    constexpr float kBack = 5.2f;
    constexpr float kStroke = 2.6f;
    const Mesh point = NeedleArt::Point(0.035f, 1.25f, 0.0f, 10);
    const Mesh hub = NeedleArt::Barrel(0.12f, 1.2f, kFront, 14);
    Mesh glass = NeedleArt::Barrel(kRadius, kFront, kBack, 24);
    const Mesh flange = [] {
        Mesh f = procedural::Box({1.5f, 0.5f, 0.12f});
        procedural::TransformMesh(f, oto::math::TRS({0, 0, kBack}, oto::math::Identity(), oto::math::kOne));
        return f;
    }();
    // A puff of medicine where the needle goes in (played when the stab has gone in).
    Json puff = UnlitMaterial({1, 1, 1, 1});
    puff["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Tools/SyringePuff.mat.json", puff);
    Mesh push = NeedleArt::Plunger(kRadius, kFront + kStroke, kBack, kStroke);
    out.WriteMesh(dir + "Plunger", push);
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string glassMat =
            WriteLook(out, "Tools", "SyringeGlass_" + id, {looks[i].glass, "", 0.95f, kNoGlow, true});
        const std::string hubMat = WriteLook(out, "Tools", "SyringeHub_" + id, {looks[i].hub, "", 0.5f});
        const std::string flangeMat =
            WriteLook(out, "Tools", "SyringeFlange_" + id, {looks[i].flange, "", 0.45f});
        Node skin = Group("NeedleInEar_" + id);
        skin.Child(Drawn(out, dir + "Point", point, steel, "Point"));
        skin.Child(Drawn(out, dir + "Hub", hub, hubMat, "Hub"));
        Node plungerNode = Group("Plunger");
        plungerNode.Layer(kEarModelLayer);
        plungerNode.Add({{"type", "SkinnedMeshRenderer"}, {"mesh", dir + "Plunger"}, {"material", plunger}});
        skin.Child(plungerNode);
        skin.Child(Drawn(out, dir + "Flange", flange, flangeMat, "Flange"));
        skin.Child(BurstParticles("Puff", {0, 0, 0.15f}, 12, 1.2f, 0.08f, {0.6f, 0.88f, 1.0f, 1},
                                  {1, 1, 1, 1}, "Materials/Tools/SyringePuff"));
        // The glass last: it is seen through.
        skin.Child(Drawn(out, dir + "Glass", glass, glassMat, "Glass"));
        out.WriteJson("_Skins/NeedleInEar_" + id + ".prefab.json", skin.ToJson());
    }
    Node tool = ToolTemplate("NeedleInEar", "GameToolHandlerNeedleInEar", SphereTrigger(0.45f), {0, -0.05f, 0.1f});
    // The lamps that light the canal in a dark level sit on the tool itself.
    AddLamps(tool, {0, 0.6f, 1.2f}, {0, 0.7f, 3.0f});
    out.WriteJson("Tool_NeedleInEar_001.prefab.json", tool.ToJson());
}

}  // namespace

void BuildNeedleTools(ContentOut& out) {
    BuildPimpleNeedles(out);
    BuildSyringes(out);
}

}  // namespace content
