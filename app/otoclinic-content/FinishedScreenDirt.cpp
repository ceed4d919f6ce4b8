// What the level-finished screen puts on its plate, one template per thing under "Prefabs/":
// the wax lumps the spoon took out (the canal's own lumps, grown to the plate's size), the used
// swabs with the level's wet wax on their tips, the bloody cotton balls and used syringes in
// their three looks, a ladybug, flakes of dry skin, thick scar skin, tufts of cut hair in four
// colours, a scab, thorns in three colours and a pimple's core.
//
// Each lies on the plate's face (its +Y) with its middle at the origin, long things along Z
// (from the plate's front edge to its back), at the plate's own scale.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FinishedScreen.h"
#include "Placing.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

namespace content::finished {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// Builds the dirt templates from procedural meshes and writes one prefab for each. The builders
// share a pattern: make the stage materials, open a root node on the stage's layer, hang mesh
// nodes under it, then write it under its own name. Where looks differ only in colour, the mesh is
// made once and the looks point to the same mesh path. The wax builder is the exception: it reads
// lump prefabs already in the output folder, so those must be written before it runs. This
// constant is the number of those lumps, numbered from 1.
constexpr int kLumps = 25;
// The canal's lumps are about one unit across; on the plate they lie three times as big.
constexpr float kLumpGrowth = 2.8f;

// Makes a lumpy ball whose shape depends only on its arguments, so a fixed seed gives the same
// mesh in each build. Flat blobs are for things lying on a surface. Pass false for a blob that
// hangs on another part; it stays centred on the origin.
Mesh Blob(float radius, float roughness, std::uint32_t seed, const Vector3& stretch, bool flat = true) {
    procedural::BlobParams b;
    b.radius = radius;
    b.subdivisions = 3;
    b.roughness = roughness;
    b.frequency = 1.7f;
    b.seed = seed;
    b.scale = stretch;
    b.flatBase = flat;
    b.baseHeight = 0.4f;
    Mesh m = procedural::Blob(b);
    // Lifts the flat base to y = 0. The 0.4 here must equal baseHeight above, or flat things sink
    // into the plate or float. Radius 1.1 with a vertical stretch of 0.8 rises by 0.352.
    if (flat) procedural::TransformMesh(m, At({0, radius * 0.4f * stretch.y, 0}));
    return m;
}

Node Thing(const std::string& name) {
    Node n = Group(name);
    n.Layer(kStageLayer);
    return n;
}

// The node's name becomes the file name, so each thing needs a name of its own; two with the same
// name would go to the same path.
void Write(ContentOut& out, const Node& n) {
    out.WriteJson("Prefabs/" + n.name + ".prefab.json", n.ToJson());
}

// ---- the spoon's wax ----

void BuildWax(ContentOut& out) {
    const std::string fallback = StageMaterial(out, "DirtWax", {0.97f, 0.72f, 0.30f, 1}, 0.55f);
    for (int n = 1; n <= kLumps; ++n) {
        const std::string lump = "solid_new_" + Pad3(n);
        Node dirt = Thing(lump + "_01");
        // The source lump sits in the output root, while the result goes under "Prefabs/" with
        // "_01" added, so the canal's own file is not overwritten.
        std::ifstream in(out.root() / (lump + ".prefab.json"));
        Json model = Json::parse(in, nullptr, false);
        if (model.is_object()) {
            // The lump comes with the layers of its own scene. Its whole tree must move to the
            // stage's layer, or the stage's camera would not draw it.
            OnStageLayer(model);
            model["name"] = "Lump";
            // Replaces the whole transform, not just the scale, so any position or rotation the
            // canal's lump had is dropped and it sits at the plate's origin.
            model["transform"] = {{"localScale", Vec({kLumpGrowth, kLumpGrowth, kLumpGrowth})}};
            dirt.ChildJson(model);
        } else {
            // Without the canal's lump a lump of its own stands in.
            dirt.Child(StageMesh(out, "Lump", "Dirt/Wax_" + Pad3(n),
                                 Blob(1.1f, 0.28f, 700u + static_cast<unsigned>(n), {1, 0.8f, 1.1f}),
                                 fallback));
        }
        Write(out, dirt);
    }
}

// ---- used swabs, cotton balls, syringes ----

struct SwabLook {
    Color cotton;
    Color stick;
    // Handed to CottonHead as its last argument; the only difference in shape between the three
    // looks.
    float point;
};
// Indexed by skin - 1, so the loop in BuildSwabs must not run past the number of rows here.
const SwabLook kSwabs[] = {{{0.98f, 0.98f, 0.96f, 1}, {0.97f, 0.97f, 0.98f, 1}, 0.0f},
                           {{0.99f, 0.97f, 0.97f, 1}, {1.0f, 0.62f, 0.74f, 1}, 0.15f},
                           {{0.97f, 0.93f, 0.84f, 1}, {0.86f, 0.68f, 0.42f, 1}, 0.45f}};

// Writes nine templates, swab_01_01 to swab_03_03: the first number picks the swab's look, the
// second the wet wax. Mesh paths carry only the number the shape depends on: the stick none, the
// head the look, the wax blob the wax kind.
void BuildSwabs(ContentOut& out) {
    constexpr float kHalf = 2.0f;
    for (int skin = 1; skin <= 3; ++skin) {
        const SwabLook& look = kSwabs[skin - 1];
        const std::string cotton =
            StageMaterial(out, "SwabCotton_" + Pad3(skin), look.cotton, 0.08f, "Textures/Tools/Cotton");
        const std::string stick = StageMaterial(out, "SwabStick_" + Pad3(skin), look.stick, 0.45f);
        // The stick runs from z = -1.6 to 1.6 and the heads are centred at -1.55 and 1.55, so its
        // ends are hidden inside the cotton.
        const Mesh rod = ToolModels::Rod({{0, 0.16f, -kHalf + 0.4f}, {0, 0.16f, kHalf - 0.4f}}, {0.1f, 0.1f});
        const Mesh head = ToolModels::CottonHead(0.3f, 1.0f, look.point);
        for (int wet = 1; wet <= 3; ++wet) {
            Node swab = Thing("swab_" + std::string("0") + std::to_string(skin) + "_0" + std::to_string(wet));
            swab.Child(StageMesh(out, "Stick", "Dirt/SwabStick", rod, stick));
            // The front head did the work: wet wax of the level's kind clings to it.
            swab.Child(StageMesh(out, "Head", "Dirt/SwabHead_" + Pad3(skin), head, cotton)
                           .At({0, 0.3f, -kHalf + 0.45f}));
            swab.Child(StageMesh(out, "BackHead", "Dirt/SwabHead_" + Pad3(skin), head, cotton)
                           .At({0, 0.3f, kHalf - 0.45f}));
            // Neither blob is flat, because they cling to the cotton rather than lie on the plate.
            // The smaller one is merged in, so the wax stays one mesh with one material.
            Mesh wax = Blob(0.26f, 0.35f, 40u + static_cast<unsigned>(wet), {1.25f, 0.8f, 1.6f}, false);
            procedural::Append(wax, Blob(0.15f, 0.4f, 50u + static_cast<unsigned>(wet), {1, 1, 1}, false),
                               At({0.18f, -0.05f, 0.25f}));
            // The wet wax material is not made here but named by path, so a change to those
            // material names must be carried over to this line.
            swab.Child(
                StageMesh(out, "Wax", "Dirt/SwabWax_" + Pad3(wet), wax, "_ForLight/wet_earwax_" + Pad3(wet))
                    .At({0.02f, 0.42f, -kHalf + 0.35f}));
            Write(out, swab);
        }
    }
}

// Each look has its own seed, 81 to 83, and so its own ball mesh. The stain keeps seed 91 and one
// path for all three.
void BuildCottonBalls(ContentOut& out) {
    const std::string blood = StageMaterial(out, "DirtBlood", {0.78f, 0.10f, 0.12f, 1}, 0.7f);
    const Color tints[] = {{0.99f, 0.99f, 0.97f, 1}, {0.98f, 0.93f, 0.96f, 1}, {0.93f, 0.97f, 1.0f, 1}};
    for (int skin = 1; skin <= 3; ++skin) {
        const std::string cotton =
            StageMaterial(out, "CottonBall_" + Pad3(skin), tints[skin - 1], 0.05f, "Textures/Tools/Cotton");
        Node ball = Thing("cottonball_0" + std::to_string(skin));
        ball.Child(StageMesh(out, "Cotton", "Dirt/CottonBall_" + Pad3(skin),
                             Blob(0.95f, 0.22f, 80u + static_cast<unsigned>(skin), {1.1f, 0.75f, 1.0f}),
                             cotton));
        // Before roughness the ball's top is near 0.285 + 0.7125 = 1.0, and the stain reaches
        // about 0.92 + 0.044 + 0.11 = 1.07. It therefore shows as a thin patch on top; a lower
        // place would bury it in the cotton.
        ball.Child(
            StageMesh(out, "Stain", "Dirt/CottonStain", Blob(0.5f, 0.3f, 91u, {1.3f, 0.22f, 1.0f}), blood)
                .At({0.15f, 0.92f, -0.1f}));
        Write(out, ball);
    }
}

// The parts share one axis along Z at height 0.34, with the needle towards the front. The barrel
// spans z = -1.0 to 1.2, the needle goes on to -2.3 and the thumb plate ends at 2.1. Lengthening
// the barrel means moving the grip, hub, needle and plunger too.
void BuildSyringes(ContentOut& out) {
    const std::string steel = StageMaterial(out, "NeedleSteel", {0.82f, 0.85f, 0.90f, 1}, 0.95f);
    const std::string barrel = StageMaterial(out, "SyringeBarrel", {0.90f, 0.95f, 1.0f, 1}, 0.9f);
    const Color plungers[] = {{0.30f, 0.62f, 0.98f, 1}, {1.0f, 0.55f, 0.70f, 1}, {0.45f, 0.85f, 0.55f, 1}};
    Mesh body = procedural::Cylinder(0.32f, 2.2f, 24, true);
    procedural::TransformMesh(body, At({0, 0.34f, 0.1f}, {90, 0, 0}));
    Mesh grip = procedural::Box({1.3f, 0.12f, 0.22f});
    procedural::TransformMesh(grip, At({0, 0.34f, 1.22f}));
    Mesh needle = ToolModels::Rod({{0, 0.34f, -1.0f}, {0, 0.34f, -2.3f}}, {0.045f, 0.02f});
    Mesh hub = procedural::Cylinder(0.14f, 0.3f, 16, true);
    procedural::TransformMesh(hub, At({0, 0.34f, -1.1f}, {90, 0, 0}));
    // The hub joins the needle's mesh because both are steel, which saves a node and a material
    // slot.
    procedural::Append(needle, hub);
    for (int skin = 1; skin <= 3; ++skin) {
        const std::string plunger =
            StageMaterial(out, "SyringePlunger_" + Pad3(skin), plungers[skin - 1], 0.5f);
        // The plunger starts at 1.1, inside the barrel's back end at 1.2, so no gap shows between
        // them. Its shape is the same in each look; only the material changes.
        Mesh rod = ToolModels::Rod({{0, 0.34f, 1.1f}, {0, 0.34f, 2.0f}}, {0.12f, 0.12f});
        Mesh thumb = procedural::Cylinder(0.3f, 0.1f, 20, true);
        procedural::TransformMesh(thumb, At({0, 0.34f, 2.05f}, {90, 0, 0}));
        procedural::Append(rod, thumb);
        Node syringe = Thing("needle_0" + std::to_string(skin));
        syringe.Child(StageMesh(out, "Barrel", "Dirt/SyringeBarrel", body, barrel));
        syringe.Child(StageMesh(out, "Grip", "Dirt/SyringeGrip", grip, barrel));
        syringe.Child(StageMesh(out, "Needle", "Dirt/SyringeNeedle", needle, steel));
        syringe.Child(StageMesh(out, "Plunger", "Dirt/SyringePlunger", rod, plunger));
        Write(out, syringe);
    }
}

// ---- what the other tools take out ----

void BuildLadybug(ContentOut& out) {
    const std::string red = StageMaterial(out, "LadybugShell", {0.90f, 0.12f, 0.10f, 1}, 0.9f);
    const std::string black = StageMaterial(out, "LadybugBlack", {0.08f, 0.08f, 0.09f, 1}, 0.6f);
    const std::string white = StageMaterial(out, "LadybugEye", {0.98f, 0.98f, 0.98f, 1}, 0.6f);
    Node bug = Thing("ladybug_01");
    Mesh shell = procedural::UVSphere(1.0f, 28, 16);
    // Presses the lower half of the sphere flat onto y = 0 and lowers the upper half to three
    // quarters, which leaves a dome 0.75 high.
    for (Vector3& v : shell.vertices) v.y = std::max(v.y, 0.0f) * 0.75f;
    // Moving the vertices by hand leaves the sphere's old normals wrong for the dome, so they are
    // worked out again after the change.
    procedural::RecalculateNormals(shell, 60);
    bug.Child(StageMesh(out, "Shell", "Dirt/LadybugShell", shell, red).Scale({1, 1, 1.2f}));
    Mesh spots;
    // These places are in the ladybug's own space. The spots are a sibling of the shell, so the
    // shell's 1.2 stretch along Z does not move them and must be allowed for here.
    const Vector3 spotAt[] = {{0.45f, 0.62f, 0.3f},    {-0.45f, 0.62f, 0.3f}, {0.55f, 0.45f, -0.45f},
                              {-0.55f, 0.45f, -0.45f}, {0, 0.75f, -0.1f},     {0.3f, 0.62f, 0.85f},
                              {-0.3f, 0.62f, 0.85f}};
    for (const Vector3& p : spotAt)
        procedural::Append(spots, procedural::UVSphere(0.2f, 10, 6), At(p, {0, 0, 0}, {1, 0.45f, 1}));
    bug.Child(StageMesh(out, "Spots", "Dirt/LadybugSpots", spots, black));
    Mesh head = procedural::UVSphere(0.45f, 16, 10);
    procedural::TransformMesh(head, At({0, 0.25f, -1.25f}, {0, 0, 0}, {1.1f, 0.8f, 0.9f}));
    Mesh legs;
    // Gives side the values -1 and 1, so the three legs at z = -0.5, 0 and 0.5 are mirrored across
    // the body.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            const float z = -0.5f + static_cast<float>(i) * 0.5f;
            procedural::Append(
                legs,
                ToolModels::Rod({{side * 0.7f, 0.1f, z}, {side * 1.15f, 0.03f, z - 0.1f}}, {0.06f, 0.05f}));
        }
    }
    // Legs are added only after the head has been moved and squashed; joined earlier, they would
    // be shifted and scaled with it.
    procedural::Append(head, legs);
    bug.Child(StageMesh(out, "Head", "Dirt/LadybugHead", head, black));
    Mesh eyes = procedural::UVSphere(0.12f, 10, 6);
    // The second eye is 0.36 to the left of the first, and the node stands at x = 0.18, so the
    // pair ends up at 0.18 and -0.18.
    procedural::Append(eyes, procedural::UVSphere(0.12f, 10, 6), At({-0.36f, 0, 0}));
    bug.Child(StageMesh(out, "Eyes", "Dirt/LadybugEyes", eyes, white).At({0.18f, 0.42f, -1.55f}));
    Write(out, bug);
}

void BuildFlakes(ContentOut& out) {
    const std::string skin = StageMaterial(out, "DrySkin", {0.95f, 0.90f, 0.78f, 1}, 0.15f);
    Node flakes = Thing("dry_earwax_01");
    Mesh m;
    for (int i = 0; i < 5; ++i) {
        // 1.26 radians is about a fifth of a turn, spreading the flakes round a ring.
        const float a = static_cast<float>(i) * 1.26f;
        // The factor i > 0 is 0 for the first flake, which keeps the largest in the middle, and 1
        // for the rest. Each later one is smaller and 0.04 higher, so they overlap without sharing
        // a plane. For i = 2 the radius is 0.43 and the place about (-0.49, 0.08, 0.41). The angle
        // is in radians but At takes degrees, hence the factor 57.
        procedural::Append(m,
                           Blob(0.55f - 0.06f * static_cast<float>(i), 0.4f, 120u + static_cast<unsigned>(i),
                                {1.3f, 0.22f, 1.0f}),
                           At({std::cos(a) * 0.6f * static_cast<float>(i > 0), 0.04f * static_cast<float>(i),
                               std::sin(a) * 0.7f * static_cast<float>(i > 0)},
                              {8.0f * std::sin(a), a * 57.0f, 6.0f * std::cos(a)}));
    }
    flakes.Child(StageMesh(out, "Flakes", "Dirt/DryFlakes", m, skin));
    Write(out, flakes);
}

void BuildScarSkin(ContentOut& out) {
    const std::string scar = StageMaterial(out, "ScarSkin", {0.93f, 0.60f, 0.58f, 1}, 0.35f);
    const std::string crust = StageMaterial(out, "ScarCrust", {0.72f, 0.36f, 0.32f, 1}, 0.2f);
    Node patch = Thing("inthick_ears_01");
    patch.Child(StageMesh(out, "Skin", "Dirt/ScarSkin", Blob(1.0f, 0.25f, 140u, {1.4f, 0.3f, 1.0f}), scar));
    Mesh ridges;
    for (int i = 0; i < 3; ++i)
        procedural::Append(ridges, ToolModels::Rod({{-0.8f, 0, -0.3f + 0.3f * static_cast<float>(i)},
                                                    {0, 0.05f, -0.25f + 0.3f * static_cast<float>(i)},
                                                    {0.8f, 0, -0.35f + 0.3f * static_cast<float>(i)}},
                                                   {0.08f, 0.11f, 0.07f}));
    // The skin's top is near 0.12 + 0.3 = 0.42 before roughness, so ridges placed at 0.3 lie
    // partly sunk in it and only their backs show.
    patch.Child(StageMesh(out, "Ridges", "Dirt/ScarRidges", ridges, crust).At({0, 0.3f, 0}));
    Write(out, patch);
}

// One tuft serves all four colours. Its nine strands start evenly from x = -0.5 to 0.5 and run
// along Z.
void BuildHair(ContentOut& out) {
    const Color colours[] = {{0.12f, 0.09f, 0.07f, 1},
                             {0.45f, 0.28f, 0.15f, 1},
                             {0.92f, 0.76f, 0.42f, 1},
                             {0.72f, 0.72f, 0.74f, 1}};
    Mesh tuft;
    for (int i = 0; i < 9; ++i) {
        const float x = -0.5f + 0.125f * static_cast<float>(i);
        // The sine gives each strand a different bend, up to 0.35 either way, yet the same one in
        // each build. The middle moves by the bend and the far end by half of it the other way:
        // for i = 1 the strand goes from x = -0.375 through about -0.04 to -0.54.
        const float bend = std::sin(static_cast<float>(i) * 1.9f) * 0.35f;
        procedural::Append(tuft, ToolModels::Rod({{x, 0.06f, -1.5f},
                                                  {x + bend, 0.12f + 0.04f * static_cast<float>(i % 3), 0},
                                                  {x - bend * 0.5f, 0.06f, 1.5f}},
                                                 {0.035f, 0.04f, 0.025f}));
    }
    for (int c = 1; c <= 4; ++c) {
        const std::string hair = StageMaterial(out, "Hair_" + Pad3(c), colours[c - 1], 0.6f);
        Node n = Thing("hair_0" + std::to_string(c));
        n.Child(StageMesh(out, "Tuft", "Dirt/HairTuft", tuft, hair));
        Write(out, n);
    }
}

void BuildScab(ContentOut& out) {
    const std::string scab = StageMaterial(out, "Scab", {0.45f, 0.10f, 0.08f, 1}, 0.45f);
    const std::string edge = StageMaterial(out, "ScabEdge", {0.68f, 0.25f, 0.20f, 1}, 0.3f);
    Node n = Thing("blood_scab_01");
    n.Child(StageMesh(out, "Scab", "Dirt/Scab", Blob(0.8f, 0.4f, 160u, {1.3f, 0.35f, 1.0f}), scab));
    // The edge is wider but flatter than the scab: about 1.25 against 1.04 across, and 0.17
    // against 0.39 high. It shows only as a rim around it.
    n.Child(StageMesh(out, "Edge", "Dirt/ScabEdge", Blob(1.0f, 0.3f, 161u, {1.25f, 0.12f, 1.05f}), edge));
    Write(out, n);
}

void BuildThorns(ContentOut& out) {
    const Color colours[] = {{0.52f, 0.34f, 0.18f, 1}, {0.36f, 0.62f, 0.24f, 1}, {0.16f, 0.14f, 0.13f, 1}};
    Mesh thorn = procedural::Cone(0.22f, 0.0f, 2.2f, 16, true);
    // Lays the cone along Z and raises it by its base radius, so the thick end touches the plate
    // instead of cutting through it.
    procedural::TransformMesh(thorn, At({0, 0.22f, 0}, {90, 0, 0}));
    for (int c = 1; c <= 3; ++c) {
        const std::string wood = StageMaterial(out, "Thorn_" + Pad3(c), colours[c - 1], 0.4f);
        Node n = Thing("thorn_0" + std::to_string(c));
        n.Child(StageMesh(out, "Thorn", "Dirt/Thorn", thorn, wood));
        Write(out, n);
    }
}

void BuildPimpleCore(ContentOut& out) {
    const std::string red = StageMaterial(out, "PimpleRed", {0.92f, 0.45f, 0.42f, 1}, 0.5f);
    const std::string pus = StageMaterial(out, "PimpleHead", {1.0f, 0.96f, 0.78f, 1}, 0.8f);
    Node n = Thing("earpox_01");
    // The base tops out near 0.54 while the head starts at 0.42, so the head's flat underside is
    // hidden inside the base. Making the base lower means lowering the head as well.
    n.Child(StageMesh(out, "Base", "Dirt/PimpleBase", Blob(0.7f, 0.15f, 180u, {1, 0.55f, 1}), red));
    n.Child(StageMesh(out, "Head", "Dirt/PimpleHead", Blob(0.38f, 0.12f, 181u, {1, 0.9f, 1}), pus)
                .At({0, 0.42f, 0}));
    Write(out, n);
}

}  // namespace

// No builder here reads what another writes, so their order is free. Material names must still
// differ across them, since they share one folder.
void BuildDirt(ContentOut& out) {
    BuildWax(out);
    BuildSwabs(out);
    BuildCottonBalls(out);
    BuildSyringes(out);
    BuildLadybug(out);
    BuildFlakes(out);
    BuildScarSkin(out);
    BuildHair(out);
    BuildScab(out);
    BuildThorns(out);
    BuildPimpleCore(out);
}

}  // namespace content::finished
