#include <string>
#include <vector>

#include "ContentParts.h"
#include "NeedleArt.h"
#include "Shapes.h"
#include "SprayContent.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

// The scraping and wiping tools: each tool's template (handler, skin parent, trigger at the
// working end) and its three skins, plus the hint marker.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// The outer-ear tools keep the turn they fly in with; their skins are drawn in world axes
// under a node that undoes it.
const Vector3 kFeatherOutEuler{-36.848f, 28.966f, -41.647f};
const Vector3 kSwellingWipeOutEuler{10, -10, 0};

struct SpoonLook {
    const char* bowl;
    const char* rod;
    const char* grip;
    float stretch;
    bool loop;
};

void BuildSpoons(ContentOut& out) {
    const std::string steel = WriteLook(out, "Tools", "SpoonSteel", {{0.80f, 0.82f, 0.86f, 1}, "", 0.9f});
    const std::string knurl = WriteLook(
        out, "Tools", "SpoonKnurl",
        {{0.62f, 0.64f, 0.68f, 1}, "Textures/Patients/Fabric", 0.7f, kNoGlow, false, false, {6, 20}});
    const std::string gold =
        WriteLook(out, "Tools", "SpoonGold", {{1.0f, 0.78f, 0.36f, 1}, "", 0.9f, {0.08f, 0.05f, 0.01f, 1}});
    const std::string wood =
        WriteLook(out, "Tools", "SpoonWood", {{0.62f, 0.38f, 0.24f, 1}, "Textures/Skin/HairStrands", 0.4f});
    const std::string white =
        WriteLook(out, "Tools", "SpoonPlasticWhite", {{0.96f, 0.97f, 0.98f, 1}, "", 0.55f});
    const std::string blue =
        WriteLook(out, "Tools", "SpoonPlasticBlue", {{0.35f, 0.70f, 0.98f, 1}, "", 0.6f});
    const std::string led =
        WriteLook(out, "Tools", "SpoonLed", {{0.7f, 1.0f, 1.0f, 1}, "", 0.9f, {0.4f, 0.9f, 1.0f, 1}});
    const std::vector<SpoonLook> looks = {{steel.c_str(), steel.c_str(), knurl.c_str(), 1.3f, false},
                                          {gold.c_str(), gold.c_str(), wood.c_str(), 1.65f, false},
                                          {white.c_str(), white.c_str(), blue.c_str(), 1.0f, true}};
    for (size_t i = 0; i < looks.size(); ++i) {
        const SpoonLook& l = looks[i];
        const std::string name = "Spoon_" + Pad3(static_cast<int>(i) + 1);
        const std::string dir = "_Models/Tools/" + name + "/";
        Node skin = Group(name);
        // The lump rides 1.05 below the tool's origin: the bowl holds it there.
        const Mesh bowl = l.loop ? ToolModels::SpoonLoop(0.42f, 0.06f, {0, -0.9f, 0})
                                 : ToolModels::SpoonBowl(0.5f, 0.38f, l.stretch, {0, -0.72f, 0});
        skin.Child(Drawn(out, dir + "Bowl", bowl, l.bowl, "Bowl"));
        // The rod hugs the wall back out of the canal, under the camera.
        const float back = l.loop ? 0.62f : 0.5f * l.stretch + 0.05f;
        const Mesh rod = ToolModels::Rod(
            {{0, -0.8f, back}, {0, -0.72f, back + 1.0f}, {0, -0.55f, 4}, {0, -0.33f, 7}, {0, -0.15f, 9.5f}},
            {0.06f, 0.065f, 0.07f, 0.075f, 0.09f});
        skin.Child(Drawn(out, dir + "Rod", rod, l.rod, "Rod"));
        Mesh grip =
            ToolModels::Rod({{0, -0.15f, 9.4f}, {0, -0.05f, 12.5f}, {0, 0.08f, 16}}, {0.2f, 0.24f, 0.22f});
        if (i == 1) {
            // A gold bead closes the wooden grip.
            procedural::Append(grip, procedural::UVSphere(0.27f, 16, 10),
                               oto::math::TRS({0, 0.08f, 16.1f}, oto::math::Identity(), oto::math::kOne));
        }
        skin.Child(Drawn(out, dir + "Grip", grip, l.grip, "Grip"));
        if (l.loop) {
            // The lit curette: a small lamp bead where the loop meets the rod.
            skin.Child(Drawn(out, dir + "Led", procedural::UVSphere(0.13f, 14, 9), led, "Led")
                           .At({0, -0.74f, 0.78f}));
        }
        AddLamps(skin, {0, 0.3f, -0.6f}, {0, 0.5f, 2.0f});
        out.WriteJson("_Skins/" + name + ".prefab.json", skin.ToJson());
    }
    out.WriteJson(
        "Tool_Spoon_001.prefab.json",
        ToolTemplate("Spoon", "GameToolHandlerSpoon", CapsuleTrigger({0, -0.85f, -0.45f}, 0.55f, 2.2f)).ToJson());
}

void BuildSwabs(ContentOut& out) {
    const Picture cotton = TextureArt::Fabric(64, 41);
    out.WritePng("Textures/Tools/Cotton.png", cotton.width, cotton.height, cotton.pixels);
    const struct {
        Color cotton;
        Color stick;
        const char* stickTexture;
        float point;
    } looks[] = {{{0.98f, 0.98f, 0.96f, 1}, {0.97f, 0.97f, 0.98f, 1}, "", 0.0f},
                 {{0.99f, 0.97f, 0.97f, 1}, {1.0f, 0.62f, 0.74f, 1}, "", 0.15f},
                 {{0.97f, 0.93f, 0.84f, 1}, {0.86f, 0.68f, 0.42f, 1}, "Textures/Skin/HairStrands", 0.45f}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Swab_" + Pad3(i + 1);
        const std::string dir = "_Models/Tools/" + name + "/";
        const std::string cottonMat =
            WriteLook(out, "Tools", "SwabCotton_" + Pad3(i + 1),
                      {looks[i].cotton, "Textures/Tools/Cotton", 0.08f, kNoGlow, false, false, {2, 2}});
        const std::string stickMat = WriteLook(out, "Tools", "SwabStick_" + Pad3(i + 1),
                                               {looks[i].stick, looks[i].stickTexture, 0.45f});
        Node skin = Group(name);
        // The cotton head is the crumbs' target: its own renderer (the swab tints it) and a
        // collider on the swab-head layer, its length along its forward axis.
        constexpr float kRadius = 0.44f;
        constexpr float kLength = 2.7f;
        Node head = Drawn(out, dir + "Head", ToolModels::CottonHead(kRadius, kLength, looks[i].point),
                          cottonMat, "HeadCentTrans");
        head.At({0, 0, 0.25f}).Layer(kSwabHeadLayer);
        head.Add({{"type", "CapsuleCollider"}, {"radius", kRadius}, {"height", kLength}, {"direction", 2}});
        skin.Child(head);
        const Mesh stick = ToolModels::Rod({{0, 0, 1.4f}, {0, 0.05f, 5}, {0, 0.15f, 10}, {0, 0.25f, 16}},
                                           {0.11f, 0.11f, 0.12f, 0.12f});
        skin.Child(Drawn(out, "_Models/Tools/Swab/Stick", stick, stickMat, "Stick"));
        AddLamps(skin, {0, 0.6f, -0.8f}, {0, 0.7f, 2.2f});
        out.WriteJson("_Skins/" + name + ".prefab.json", skin.ToJson());
    }
    Json spark = UnlitMaterial({1, 1, 1, 1});
    spark["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Tools/SwabHitParticle.mat.json", spark);
    Node tool = ToolTemplate("Swab", "GameToolHandlerSwab", CapsuleTrigger({0, -0.05f, 0.2f}, 0.6f, 3.2f));
    // Wax flecks where the cotton rubs; the swab colours them like the wax.
    tool.Child(BurstParticles("HitParticle", {0, -0.2f, -0.6f}, 8, 1.2f, 0.12f, {1, 1, 1, 1},
                              {0.9f, 0.9f, 0.9f, 1}, "Materials/Tools/SwabHitParticle"));
    out.WriteJson("Tool_Swab_001.prefab.json", tool.ToJson());
}

void BuildPads(ContentOut& out) {
    const Picture sponge = TextureArt::SkinNoise(64, 0.35f, 42);
    out.WritePng("Textures/Tools/Sponge.png", sponge.width, sponge.height, sponge.pixels);
    const struct {
        Color pad;
        Color handle;
        float gloss;
    } looks[] = {{{0.62f, 0.84f, 1.0f, 1}, {0.97f, 0.97f, 0.98f, 1}, 0.15f},
                 {{0.62f, 0.95f, 0.80f, 1}, {0.30f, 0.62f, 0.55f, 1}, 0.2f},
                 {{0.80f, 0.70f, 0.98f, 1}, {0.98f, 0.85f, 0.45f, 1}, 0.75f}};
    const Vector3 outerUndo = Undo(kSwellingWipeOutEuler);
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string padMat =
            WriteLook(out, "Tools", "WipePad_" + id,
                      {looks[i].pad, "Textures/Tools/Sponge", looks[i].gloss, kNoGlow, false, false, {2, 2}});
        const std::string handleMat =
            WriteLook(out, "Tools", "WipeHandle_" + id, {looks[i].handle, "", 0.55f});
        const std::string dir = "_Models/Tools/WipePad/";

        // In the canal: a small lens against the wall on a thin handle.
        Node in = Group("SwellingWipeIn_" + id);
        in.Child(Drawn(out, dir + "PadIn", ToolModels::Pad({1.25f, 0.5f, 1.75f}, 18), padMat, "Pad")
                     .At({0, -0.3f, 0}));
        in.Child(Drawn(out, dir + "HandleIn",
                       ToolModels::Rod({{0, -0.2f, 0.8f}, {0, -0.1f, 4}, {0, 0.05f, 9}, {0, 0.2f, 15}},
                                       {0.07f, 0.075f, 0.085f, 0.1f}),
                       handleMat, "Handle"));
        AddLamps(in, {0, 0.5f, -0.8f}, {0, 0.6f, 2.0f});
        out.WriteJson("_Skins/SwellingWipeIn_" + id + ".prefab.json", in.ToJson());

        // On the outer ear: a round pad facing the ear, its handle off to the side the tool
        // comes from (world -X, the screen's right).
        Node outer = Group("SwellingWipeOut_" + id);
        Node align = Group("WorldAxes", {0, 0, 0}, outerUndo);
        Node pad = Drawn(out, dir + "PadOut", ToolModels::Pad({3.6f, 1.1f, 3.6f}, 24), padMat, "Pad");
        pad.At({0, 0, -0.9f}).Turn({90, 8, 0});
        align.Child(pad);
        align.Child(
            Drawn(out, dir + "HandleOut",
                  ToolModels::Rod(
                      {{-1.2f, -1.1f, -0.5f}, {-3.5f, -3.4f, 1.2f}, {-6.5f, -6.2f, 3.2f}, {-10, -9.5f, 5}},
                      {0.28f, 0.3f, 0.34f, 0.36f}),
                  handleMat, "Handle"));
        outer.Child(align);
        out.WriteJson("_Skins/SwellingWipeOut_" + id + ".prefab.json", outer.ToJson());
    }
    out.WriteJson(
        "Tool_SwellingWipeIn_001.prefab.json",
        ToolTemplate("SwellingWipeIn", "GameToolHandlerSwellingWipe", CapsuleTrigger({0, -0.3f, 0}, 0.7f, 2.4f))
            .ToJson());
    // The outer pad finds its swelling by a ray from the camera; its trigger only stands in.
    out.WriteJson("Tool_SwellingWipeOut_001.prefab.json",
                  ToolTemplate("SwellingWipeOut", "GameToolHandlerSwellingWipe",
                               CapsuleTrigger({0, 0, -1.0f}, 1.6f, 3.2f), {0, 0, 0}, Undo(kSwellingWipeOutEuler))
                      .ToJson());
}

void BuildFeathers(ContentOut& out) {
    const struct {
        Color base;
        Color edge;
        Color eye;
        Color quill;
    } looks[] = {{{0.99f, 0.99f, 0.98f, 1}, {0.86f, 0.88f, 0.92f, 1}, {0, 0, 0, 0}, {0.95f, 0.93f, 0.88f, 1}},
                 {{1.0f, 0.78f, 0.86f, 1}, {0.98f, 0.42f, 0.66f, 1}, {0, 0, 0, 0}, {1.0f, 0.9f, 0.93f, 1}},
                 {{0.20f, 0.62f, 0.52f, 1},
                  {0.58f, 0.50f, 0.22f, 1},
                  {0.15f, 0.45f, 0.95f, 1},
                  {0.85f, 0.8f, 0.6f, 1}}};
    constexpr float kLength = 5.0f;
    constexpr float kBend = 0.6f;
    // The feather leans up from the tip, a little toward the camera, leaning in over the ear.
    const Vector3 outDir = glm::normalize(Vector3(0.15f, 0.95f, 0.3f));
    const oto::Quaternion outTurn = oto::math::LookRotation(outDir, {0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const Picture tex = ToolModels::VaneTexture(64, 128, looks[i].base, looks[i].edge, looks[i].eye,
                                                    50u + static_cast<unsigned>(i));
        out.WritePng("Textures/Tools/Feather_" + id + ".png", tex.width, tex.height, tex.pixels);
        // Cut out along the texture's alpha: the ragged edge of the barbs; seen from both sides.
        const std::string vaneMat = "Materials/Tools/FeatherVane_" + id;
        {
            Json m = {{"shader", "Transparent/Cutout/Diffuse"},
                      {"color", Col({1, 1, 1, 1})},
                      {"mainTexture", "Textures/Tools/Feather_" + id},
                      {"glossiness", 0.2},
                      {"cutoff", 0.5},
                      {"doubleSided", true}};
            out.WriteJson(vaneMat + ".mat.json", m);
            m["color"] = Col({0.86f, 0.84f, 0.84f, 1});
            m["emissionColor"] = Col({0.06f, 0.05f, 0.05f, 1});
            out.WriteJson("_ForLight/FeatherVane_" + id + "_dark.mat.json", m);
        }
        const std::string quillMat =
            WriteLook(out, "Tools", "FeatherQuill_" + id, {looks[i].quill, "", 0.5f});
        const std::string dir = "_Models/Tools/Feather/";
        const Mesh vane = ToolModels::Vane(kLength, 1.6f, kBend);
        std::vector<Vector3> shaft;
        for (int k = 0; k <= 4; ++k) {
            const float t = static_cast<float>(k) / 4.0f;
            shaft.emplace_back(0, kBend * t * t * kLength * 0.12f + 0.02f, t * kLength);
        }
        shaft.emplace_back(0, 0.7f, kLength + 3.0f);
        shaft.emplace_back(0, 0.95f, kLength + 8.0f);
        const Mesh quill = ToolModels::Rod(shaft, {0.03f, 0.035f, 0.04f, 0.045f, 0.05f, 0.05f, 0.05f});
        out.WriteMesh(dir + "Vane", vane);
        out.WriteMesh(dir + "Quill", quill);
        auto feather = [&](const std::string& name) {
            Node f = Group(name);
            f.Child(MeshNode("Vane", dir + "Vane", vaneMat).Layer(kEarModelLayer));
            f.Child(MeshNode("Quill", dir + "Quill", quillMat).Layer(kEarModelLayer));
            return f;
        };

        // In the canal the tip brushes the wall ahead of the tool's origin.
        Node in = Group("FeatherIn_" + id);
        Node inFeather = feather("Feather");
        inFeather.At({0, -0.25f, -0.6f});
        in.Child(inFeather);
        AddLamps(in, {0, 0.6f, -0.8f}, {0, 0.8f, 2.4f});
        out.WriteJson("_Skins/FeatherIn_" + id + ".prefab.json", in.ToJson());

        Node outer = Group("FeatherOut_" + id);
        Node align = Group("WorldAxes", {0, 0, 0}, Undo(kFeatherOutEuler));
        Node outFeather = feather("Feather");
        outFeather.Turn(oto::math::EulerAngles(outTurn)).Scale({2.2f, 2.2f, 2.2f});
        align.Child(outFeather);
        outer.Child(align);
        out.WriteJson("_Skins/FeatherOut_" + id + ".prefab.json", outer.ToJson());
    }
    out.WriteJson(
        "Tool_FeatherIn_001.prefab.json",
        ToolTemplate("FeatherIn", "GameToolHandlerFeather", CapsuleTrigger({0, -0.2f, 0.5f}, 0.6f, 2.8f)).ToJson());
    // Crumbs on the outer ear lie a few units behind the plane the feather moves in: the
    // trigger reaches back along the view.
    Node featherOut = ToolTemplate("FeatherOut", "GameToolHandlerFeather", CapsuleTrigger({0, 0, -3.6f}, 1.0f, 8.0f),
                                   {0, 0, 0}, Undo(kFeatherOutEuler));
    // Where the outer-ear crumbs lie: a position set the feather brings along for its level.
    featherOut.components[0]["CrumbPosParent"] = "Obstacle_Crumb_Pos_Parent";
    out.WriteJson("Tool_FeatherOut_001.prefab.json", featherOut.ToJson());
}

void BuildTipCircle(ContentOut& out) {
    Node n;
    n.name = "GameTipCirclePrefab";
    n.Add({{"type", "RectTransform"}, {"sizeDelta", Json::array({140, 140})}});
    n.Add({{"type", "Image"}, {"sprite", "UI/Tools/tip_circle"}, {"raycastTarget", false}});
    out.WriteJson("GameTipCirclePrefab.prefab.json", n.ToJson());
}

}  // namespace

void BuildTools(ContentOut& out) {
    BuildSpoons(out);
    BuildSwabs(out);
    BuildPads(out);
    BuildFeathers(out);
    BuildSprayTools(out);
    BuildNeedleTools(out);
    BuildScissorsAndLasers(out);
    BuildEraserTools(out);
    BuildPickingTools(out);
    BuildTipCircle(out);
}

}  // namespace content
