#include <string>
#include <vector>

#include "ContentParts.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "Placing.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

// The paint erasers: the wash spray and the ointment of the canal, the scar spray bottle and the
// ice pack of the outer ear, each with its template (handler, skin parent, the point its ray
// starts from) and three skins.
//
// Canal tools are drawn in the frame the game moves them in (+Y from the wall toward the
// canal's centre line, +Z back toward the camera, the working end at the origin). The outer-ear
// tools keep the turn they fly in with, so their parts hang under a node that undoes it and are
// drawn in world axes: the camera looks along -Z at the ear, the screen's right is world -X.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

const Vector3 kScarOutEuler{0, -30, 0};
const Vector3 kIcePadEuler{10, -10, 0};

// A particle system pointing along the node's +Z, as a looping stream or a burst.
Node Particles(const std::string& name, bool loop, int count, float speed, float size, const Color& a,
               const Color& b, const std::string& material, float gravity) {
    Node p = BurstParticles(name, {0, 0, 0}, count, speed, size, a, b, material);
    p.Turn({0, 0, 0});
    Json& ps = p.components[0];
    ps["main"]["gravityModifier"] = Num(gravity);
    // Short-lived and carried with the tool: a spray, not a trail across the screen.
    ps["main"]["startLifetime"] = Json::array({0.15, 0.35});
    ps["main"]["simulationSpace"] = "Local";
    if (loop) {
        ps["main"]["loop"] = true;
        ps["main"]["duration"] = 1.0;
        ps["emission"]["rateOverTime"] = count;
        ps["emission"]["bursts"] = Json::array();
    }
    return p;
}

std::string SprayMaterial(ContentOut& out, const std::string& name, const Color& c) {
    Json m = UnlitMaterial(c);
    m["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Tools/" + name + ".mat.json", m);
    return "Materials/Tools/" + name;
}

struct ToolColours {
    Color body;
    Color accent;
    Color tip;
};

// ---- the wash spray (in the canal) ----

void BuildWashSprays(ContentOut& out) {
    const ToolColours looks[] = {{{0.95f, 0.97f, 1.0f, 1}, {0.30f, 0.62f, 0.98f, 1}, {0.72f, 0.88f, 1.0f, 1}},
                                 {{1.0f, 0.86f, 0.92f, 1}, {0.96f, 0.38f, 0.62f, 1}, {1.0f, 0.96f, 0.98f, 1}},
                                 {{0.78f, 0.82f, 0.86f, 1}, {0.22f, 0.74f, 0.52f, 1}, {0.9f, 1.0f, 0.94f, 1}}};
    const std::string mist = SprayMaterial(out, "WashMist", {0.82f, 0.93f, 1.0f, 0.16f});
    const std::string drops = SprayMaterial(out, "WashDrops", {0.9f, 0.97f, 1.0f, 0.85f});
    const std::string dir = "_Models/Tools/WashSpray/";
    // The fan of water from the nozzle down to the wall 2.3 below.
    Mesh fan = procedural::Cone(0.45f, 0.05f, 2.1f, 20, false);
    procedural::TransformMesh(fan, At({0, -1.25f, 0}));  // from the nozzle down to the wall
    out.WriteMesh(dir + "Fan", fan);
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string body = WriteLook(out, "Tools", "WashBody_" + id, {looks[i].body, "", 0.6f});
        const std::string band = WriteLook(out, "Tools", "WashBand_" + id, {looks[i].accent, "", 0.7f});
        const std::string tip = WriteLook(out, "Tools", "WashTip_" + id, {looks[i].tip, "", 0.85f});
        Node skin = Group("EraseDirtyIn_" + id);
        // The nozzle head points at the wall; the tube runs back out of the canal above it.
        skin.Child(Drawn(out, dir + "Head", procedural::Cylinder(0.16f, 0.5f, 16), tip, "Head").At({0, 0.05f, 0}));
        skin.Child(Drawn(out, dir + "Nozzle", procedural::Cone(0.1f, 0.04f, 0.25f, 12), band, "Nozzle")
                       .At({0, -0.32f, 0})
                       .Turn({180, 0, 0}));
        skin.Child(Drawn(out, dir + "Tube",
                         ToolModels::Rod({{0, 0.25f, 0}, {0, 0.45f, 1.2f}, {0, 0.7f, 5}, {0, 0.9f, 10}, {0, 1.0f, 16}},
                                         {0.08f, 0.08f, 0.085f, 0.09f, 0.1f}),
                         body, "Tube"));
        for (int k = 0; k < 3; ++k) {
            skin.Child(Drawn(out, dir + "Band", procedural::Cylinder(0.11f, 0.1f, 16), band, "Band")
                           .At({0, 0.5f + 0.05f * static_cast<float>(k), 1.9f + 1.3f * static_cast<float>(k)})
                           .Turn({80, 0, 0}));
        }
        skin.Child(MeshNode("Fan", dir + "Fan", mist).Layer(kEarModelLayer));
        Node spray = Particles("Drops", true, 18, 3.5f, 0.04f, {0.85f, 0.95f, 1, 0.7f}, {1, 1, 1, 0.4f}, drops, 0.2f);
        spray.At({0, -0.35f, 0}).Turn({90, 0, 0});
        spray.components[0]["main"]["playOnAwake"] = true;
        skin.Child(spray);
        AddLamps(skin, {0, 0.8f, -0.8f}, {0, 0.9f, 2.2f});
        out.WriteJson("_Skins/EraseDirtyIn_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_EraseDirtyIn_001.prefab.json",
                  ToolTemplate("EraseDirtyIn", "GameToolHandlerEraseDirtyIn", SphereTrigger(0.4f)).ToJson());
}

// ---- the ointment (in the canal) ----

void BuildOintments(ContentOut& out) {
    const ToolColours looks[] = {{{0.98f, 0.98f, 0.96f, 1}, {0.95f, 0.35f, 0.35f, 1}, {1.0f, 0.97f, 0.86f, 1}},
                                 {{0.80f, 0.92f, 1.0f, 1}, {0.25f, 0.45f, 0.9f, 1}, {0.95f, 1.0f, 0.96f, 1}},
                                 {{1.0f, 0.93f, 0.70f, 1}, {0.55f, 0.35f, 0.75f, 1}, {1.0f, 0.94f, 0.98f, 1}}};
    const std::string dir = "_Models/Tools/Ointment/";
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string tube = WriteLook(out, "Tools", "OintmentTube_" + id, {looks[i].body, "", 0.5f});
        const std::string cap = WriteLook(out, "Tools", "OintmentCap_" + id, {looks[i].accent, "", 0.65f});
        const std::string cream =
            WriteLook(out, "Tools", "OintmentCream_" + id, {looks[i].tip, "", 0.9f, {0.05f, 0.05f, 0.04f, 1}});
        Node skin = Group("EraseHurtIn_" + id);
        // The dab of cream on the tip touches the wall 0.45 below the origin.
        skin.Child(Drawn(out, dir + "Dab", procedural::UVSphere(0.2f, 14, 9), cream, "Dab").At({0, -0.25f, 0}).Scale({1, 0.7f, 1}));
        skin.Child(Drawn(out, dir + "Nozzle", procedural::Cone(0.07f, 0.16f, 0.9f, 14), cap, "Nozzle")
                       .At({0, 0.025f, 0.3f})
                       .Turn({53, 0, 0}));
        skin.Child(Drawn(out, dir + "Tube",
                         ToolModels::Rod({{0, 0.25f, 0.6f}, {0, 0.55f, 2.5f}, {0, 1.0f, 6}, {0, 1.45f, 11}, {0, 1.8f, 16}},
                                         {0.08f, 0.1f, 0.11f, 0.12f, 0.12f}),
                         tube, "Tube"));
        skin.Child(Drawn(out, dir + "Ring", procedural::Cylinder(0.12f, 0.2f, 16), cap, "Ring")
                       .At({0, 0.45f, 1.9f})
                       .Turn({82, 0, 0}));
        AddLamps(skin, {0, 0.8f, -0.8f}, {0, 0.9f, 2.2f});
        out.WriteJson("_Skins/EraseHurtIn_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_EraseHurtIn_001.prefab.json",
                  ToolTemplate("EraseHurtIn", "GameToolHandlerEraseHurtIn", SphereTrigger(0.4f)).ToJson());
}

// ---- the scar spray bottle (outer ear) ----

void BuildScarSprays(ContentOut& out) {
    const ToolColours looks[] = {{{0.55f, 0.85f, 0.98f, 1}, {0.97f, 0.97f, 0.98f, 1}, {0.3f, 0.5f, 0.95f, 1}},
                                 {{0.98f, 0.72f, 0.82f, 1}, {0.99f, 0.94f, 0.97f, 1}, {0.9f, 0.3f, 0.55f, 1}},
                                 {{0.72f, 0.94f, 0.68f, 1}, {0.22f, 0.26f, 0.3f, 1}, {0.95f, 0.78f, 0.25f, 1}}};
    const std::string dir = "_Models/Tools/ScarSpray/";
    const Vector3 undo = Undo(kScarOutEuler);
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string bottle = WriteLook(out, "Tools", "ScarBottle_" + id, {looks[i].body, "", 0.75f});
        const std::string head = WriteLook(out, "Tools", "ScarHead_" + id, {looks[i].accent, "", 0.5f});
        const std::string label = WriteLook(out, "Tools", "ScarLabel_" + id, {looks[i].tip, "", 0.4f});
        Node skin = Group("EraseScarOut_" + id);
        Node align = Group("WorldAxes", {0, 0, 0}, undo);
        align.Scale({0.6f, 0.6f, 0.6f});
        // The nozzle at the aim, pointing into the ear, at the end of a long wand; the bottle is
        // held low and to the screen's right of it, so the sprayed skin stays in view.
        align.Child(Drawn(out, dir + "Nozzle", procedural::Cylinder(0.14f, 0.6f, 14), head, "Nozzle")
                        .At({0, 0, 0.2f})
                        .Turn({90, 0, 0}));
        align.Child(Drawn(out, dir + "Wand",
                          ToolModels::Rod({{0, 0, 0.45f}, {-1.2f, -0.6f, 0.9f}, {-2.6f, -1.45f, 1.35f}},
                                          {0.08f, 0.08f, 0.09f}),
                          head, "Wand"));
        align.Child(Drawn(out, dir + "Head", procedural::Box({1.1f, 0.7f, 1.4f}, 1), head, "Head").At({-3.0f, -1.6f, 1.5f}));
        align.Child(Drawn(out, dir + "Trigger", procedural::Box({0.25f, 1.0f, 0.3f}, 1), head, "Trigger")
                        .At({-2.6f, -2.25f, 1.2f})
                        .Turn({0, 0, -15}));
        align.Child(Drawn(out, dir + "Neck", procedural::Cylinder(0.42f, 0.6f, 18), head, "Neck").At({-3.1f, -2.1f, 1.6f}));
        align.Child(Drawn(out, dir + "Body", procedural::Cylinder(0.95f, 3.2f, 24), bottle, "Body").At({-3.2f, -4.0f, 1.7f}));
        align.Child(Drawn(out, dir + "Label", procedural::Cylinder(0.97f, 1.3f, 24, false), label, "Label")
                        .At({-3.2f, -4.1f, 1.7f}));
        skin.Child(align);
        out.WriteJson("_Skins/EraseScarOut_" + id + ".prefab.json", skin.ToJson());
    }
    // The mist cone from the nozzle to the skin behind the aim, shown while the finger is down,
    // and the droplets each puff throws.
    const std::string mist = SprayMaterial(out, "ScarMist", {0.92f, 0.97f, 1.0f, 0.3f});
    const std::string drops = SprayMaterial(out, "ScarDrops", {0.95f, 0.98f, 1.0f, 0.8f});
    Mesh cone = procedural::Cone(1.1f, 0.1f, 4.0f, 24, false);
    procedural::TransformMesh(cone, At({0, -2.0f, 0}));  // narrow at the nozzle
    Node tool = ToolTemplate("EraseScarOut", "GameToolHandlerEraseScarOut", SphereTrigger(0.5f), {0, 0, 0}, undo);
    tool.components[0]["SprayAnim"] = {{"ref", "SprayAnim"}};
    tool.components[0]["SprayParticle"] = {{"ref", "SprayAxes/SprayParticle"}};
    Node anim = Group("SprayAnim", {0, 0, 0}, undo);
    Node coneNode = Drawn(out, dir + "Cone", cone, mist, "Cone");
    coneNode.At({0, 0, -0.1f}).Turn({90, 0, 0});
    anim.Child(coneNode);
    tool.Child(anim);
    Node axes = Group("SprayAxes", {0, 0, 0}, undo);
    Node burst = Particles("SprayParticle", false, 6, 8.0f, 0.03f, {0.9f, 0.96f, 1, 0.6f}, {1, 1, 1, 0.35f}, drops, 0.1f);
    burst.At({0, 0, -0.1f}).Turn({0, 180, 0});
    axes.Child(burst);
    tool.Child(axes);
    out.WriteJson("Tool_EraseScarOut_001.prefab.json", tool.ToJson());
}

// ---- the ice pack (outer ear) ----

void BuildIcePads(ContentOut& out) {
    const ToolColours looks[] = {{{0.55f, 0.82f, 1.0f, 0.8f}, {0.92f, 0.97f, 1.0f, 0.85f}, {0.2f, 0.45f, 0.85f, 1}},
                                 {{0.70f, 0.95f, 0.92f, 0.8f}, {0.95f, 1.0f, 0.98f, 0.85f}, {0.15f, 0.6f, 0.55f, 1}},
                                 {{0.82f, 0.75f, 1.0f, 0.8f}, {0.97f, 0.95f, 1.0f, 0.85f}, {0.5f, 0.3f, 0.85f, 1}}};
    const std::string dir = "_Models/Tools/IcePad/";
    const Vector3 undo = Undo(kIcePadEuler);
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string gel =
            WriteLook(out, "Tools", "IceGel_" + id, {looks[i].body, "", 0.9f, {0.04f, 0.06f, 0.1f, 1}, true});
        const std::string ice =
            WriteLook(out, "Tools", "IceCube_" + id, {looks[i].accent, "", 0.95f, {0.08f, 0.1f, 0.12f, 1}, true});
        const std::string seam = WriteLook(out, "Tools", "IceSeam_" + id, {looks[i].tip, "", 0.5f});
        Node skin = Group("EraseSwellingOut_" + id);
        Node align = Group("WorldAxes", {0, 0, 0}, undo);
        align.Scale({1.3f, 1.3f, 1.3f});
        // The pack lies flat toward the ear (-Z), its cubes showing through the gel.
        Node pack = Drawn(out, dir + "Pack", ToolModels::Pad({3.4f, 0.9f, 2.8f}, 24), gel, "Pack");
        pack.At({0, 0, -1.6f}).Turn({90, 0, 0});
        align.Child(pack);
        const struct {
            float x, y, turn;
        } cubes[] = {{-0.7f, 0.35f, 12}, {0.55f, 0.5f, -20}, {0.1f, -0.5f, 35}, {-0.95f, -0.45f, -8}};
        for (const auto& c : cubes) {
            align.Child(Drawn(out, dir + "Cube", procedural::Box({0.62f, 0.62f, 0.5f}, 1), ice, "Cube")
                            .At({c.x, c.y, -1.45f})
                            .Turn({0, 0, c.turn}));
        }
        align.Child(Drawn(out, dir + "Seam", procedural::Torus(1.0f, 0.08f, 32, 8), seam, "Seam")
                        .At({0, 0, -1.6f})
                        .Turn({90, 0, 0})
                        .Scale({1.75f, 1, 1.45f}));
        skin.Child(align);
        out.WriteJson("_Skins/EraseSwellingOut_" + id + ".prefab.json", skin.ToJson());
    }
    const std::string frost = SprayMaterial(out, "IceMist", {0.9f, 0.97f, 1.0f, 0.55f});
    Node tool = ToolTemplate("EraseSwellingOut", "GameToolHandlerEraseSwellingOut", SphereTrigger(1.2f), {0, 0, 0}, undo);
    tool.components[0]["SelfParticle"] = {{"ref", "MistAxes/SelfParticle"}};
    Node axes = Group("MistAxes", {0, 0, 0}, undo);
    Node mistNode = Particles("SelfParticle", true, 10, 0.8f, 0.08f, {0.92f, 0.97f, 1, 0.45f}, {1, 1, 1, 0.25f}, frost, -0.05f);
    mistNode.At({0, -1.3f, -2.0f}).Turn({90, 0, 0});
    mistNode.components[0]["shape"]["angle"] = 70;
    mistNode.components[0]["shape"]["radius"] = 1.2;
    axes.Child(mistNode);
    tool.Child(axes);
    out.WriteJson("Tool_EraseSwellingOut_001.prefab.json", tool.ToJson());
}

}  // namespace

void BuildEraserTools(ContentOut& out) {
    BuildWashSprays(out);
    BuildOintments(out);
    BuildScarSprays(out);
    BuildIcePads(out);
}

}  // namespace content
