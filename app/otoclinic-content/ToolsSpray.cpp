/*
 * Generates three tools, each as three skins and one template. A builder walks its own table of
 * three looks: WriteLook comes first because the name it returns is what Drawn needs, then the
 * drawn parts are gathered under one skin node, whose JSON is saved under _Skins. The template,
 * with its handler name and trigger, is written after the loop because nothing in it depends on
 * the look. The builders share no state beyond the ContentOut they write to; what keeps their
 * parts lined up is that all of them measure from kTipY.
 */
#include <string>
#include <vector>

#include "Shapes.h"
#include "SprayContent.h"
#include "ToolArt.h"
#include "TextureArt.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

// The sprayer, the foam nozzle and the foam wiper. The game holds each 3.1 off the canal wall
// (toward the centre line, the tool's +Y), so the working end sits at y -3.1 and the body runs
// back along the floor toward the opening (+Z), under the camera.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// Every position in this file takes its height as kTipY plus an offset, so meshes, lamps and
// triggers move together when it changes. An offset of 0.32 means 0.32 off the wall, at y -2.78.
constexpr float kTipY = -3.1f;

// Points along the floor from just behind the working end back to the opening.
std::vector<Vector3> BodyPath(float from) {
    // Only the first two points follow from; the others are fixed at z 6, 10 and 15. With from 1.1
    // the path runs through z 1.1, 3.6, 6, 10 and 15. Keep from below 3.5, or the second point
    // passes the third and the path doubles back. Callers must supply five widths, one for each
    // point.
    return {{0, kTipY + 0.32f, from},        {0, kTipY + 0.42f, from + 2.5f}, {0, kTipY + 0.62f, 6},
            {0, kTipY + 0.88f, 10},          {0, kTipY + 1.15f, 15}};
}

// The stretch is applied around the ball's own centre before the move, so at stays the exact
// centre however flat the ball is. The offset is baked into the vertices, which is why parts made
// this way need no At on their node.
Mesh Sphere(float r, const Vector3& at, const Vector3& stretch = {1, 1, 1}) {
    Mesh m = procedural::UVSphere(r, 18, 12);
    procedural::TransformMesh(m, oto::math::TRS(at, oto::math::Identity(), stretch));
    return m;
}

// One row of colours for a skin, shared by all three tools, so the fields fit some parts loosely:
// for the wiper, body colours the sponge and nozzle the handle. The gloss goes with body alone;
// the other materials use fixed values.
struct SprayLook {
    Color body;
    Color nozzle;
    Color accent;
    float gloss;
};

void BuildSprayers(ContentOut& out) {
    const SprayLook looks[] = {{{0.36f, 0.72f, 0.98f, 1}, {0.95f, 0.97f, 0.99f, 1}, {0.2f, 0.45f, 0.9f, 1}, 0.6f},
                               {{1.0f, 0.62f, 0.76f, 1}, {1.0f, 0.93f, 0.96f, 1}, {0.98f, 0.4f, 0.6f, 1}, 0.55f},
                               {{0.78f, 0.82f, 0.88f, 1}, {0.55f, 0.95f, 0.78f, 1}, {0.2f, 0.75f, 0.55f, 1}, 0.9f}};
    const std::string dir = "_Models/Tools/Sprayer/";
    // Ids count from 1 while looks counts from 0. The bound must match the number of rows, since a
    // larger one would read past the end of the array.
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const SprayLook& l = looks[i];
        const std::string body = WriteLook(out, "Tools", "SprayerBody_" + id, {l.body, "", l.gloss});
        const std::string nozzle = WriteLook(out, "Tools", "SprayerNozzle_" + id, {l.nozzle, "", 0.7f});
        const std::string accent = WriteLook(out, "Tools", "SprayerAccent_" + id, {l.accent, "", 0.6f});
        Node skin = Group("Sprayer_" + id);
        // A slim spout that points at the wall, with a ring where it meets the hose.
        skin.Child(Drawn(out, dir + "Spout_" + id,
                         ToolModels::Rod({{0, kTipY + 0.05f, -0.3f}, {0, kTipY + 0.18f, 0.3f},
                                          {0, kTipY + 0.3f, 1.0f}},
                                         {0.07f, 0.11f, 0.16f}),
                         nozzle, "Spout"));
        // Hides the joint between spout and hose. Squashed to 0.55, the 0.2 ball reaches 0.11 each
        // way along z, from 0.94 to 1.16, which covers the spout's end at 1.0 and the hose's start
        // at 1.1.
        skin.Child(Drawn(out, dir + "Ring_" + id, Sphere(0.2f, {0, kTipY + 0.32f, 1.05f}, {1, 1, 0.55f}), accent,
                         "Ring"));
        // The hose has one path for all three skins, so its shape must stay the same for each of
        // them. A part that differs between skins needs the id in its path, or the skins would
        // write different meshes to one name.
        skin.Child(Drawn(out, dir + "Hose",
                         ToolModels::Rod(BodyPath(1.1f), {0.1f, 0.11f, 0.13f, 0.15f, 0.17f}), body, "Hose"));
        // The choice goes by row number, not by colour: reordering looks would give the bulb to
        // another skin.
        if (i == 1) {
            // The pink one is a squeeze bulb.
            skin.Child(Drawn(out, dir + "Bulb", Sphere(0.4f, {0, kTipY + 0.95f, 11.5f}, {1, 0.9f, 1.4f}), accent,
                             "Bulb"));
        } else {
            // A trigger grip.
            skin.Child(Drawn(out, dir + "Grip_" + id,
                             ToolModels::Rod({{0, kTipY + 0.9f, 9.5f}, {0, kTipY + 0.3f, 10.5f}}, {0.1f, 0.12f}),
                             accent, "Grip"));
        }
        // One lamp is ahead of the tip and one behind it, at y -1.9 and -1.7. The other two
        // builders pass the same positions, so all three tools are lit from the same places.
        AddLamps(skin, {0, kTipY + 1.2f, -0.6f}, {0, kTipY + 1.4f, 2.2f});  // dark levels keep one
        out.WriteJson("_Skins/Sprayer_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_Sprayer_001.prefab.json",
                  ToolTemplate("Sprayer", "GameToolHandlerWater", CapsuleTrigger({0, kTipY + 0.15f, -0.1f}, 0.6f, 1.8f))
                      .ToJson());
}

void BuildFoamNozzles(ContentOut& out) {
    const SprayLook looks[] = {{{0.99f, 0.99f, 0.99f, 1}, {0.55f, 0.85f, 1.0f, 1}, {0.3f, 0.6f, 0.95f, 1}, 0.5f},
                               {{1.0f, 0.86f, 0.45f, 1}, {1.0f, 0.97f, 0.85f, 1}, {0.95f, 0.55f, 0.2f, 1}, 0.5f},
                               {{0.72f, 0.58f, 0.98f, 1}, {0.95f, 0.9f, 1.0f, 1}, {0.5f, 0.35f, 0.9f, 1}, 0.75f}};
    // Written once before the loop because the foam looks the same on every skin. The last colour
    // is a faint glow.
    const std::string foam =
        WriteLook(out, "Tools", "NozzleFoam", {{1, 1, 1, 1}, "", 0.35f, {0.12f, 0.12f, 0.13f, 1}});
    const std::string dir = "_Models/Tools/BubbleCreate/";
    // A little foam hangs off the mouth.
    Mesh puff = Sphere(0.14f, {0, kTipY + 0.05f, -0.42f});
    // The three balls are merged into one mesh, so they are drawn as one part with one material.
    // The largest reaches back to z -0.28 and so overlaps the mouth's end at -0.3.
    procedural::Append(puff, Sphere(0.1f, {0.13f, kTipY + 0.1f, -0.36f}));
    procedural::Append(puff, Sphere(0.09f, {-0.12f, kTipY + 0.02f, -0.34f}));
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const SprayLook& l = looks[i];
        const std::string body = WriteLook(out, "Tools", "FoamBody_" + id, {l.body, "", l.gloss});
        const std::string mouth = WriteLook(out, "Tools", "FoamMouth_" + id, {l.nozzle, "", 0.6f});
        const std::string accent = WriteLook(out, "Tools", "FoamAccent_" + id, {l.accent, "", 0.6f});
        Node skin = Group("BubbleCreate_" + id);
        // A wide round mouth, then a can along the floor.
        skin.Child(Drawn(out, dir + "Mouth",
                         ToolModels::Rod({{0, kTipY + 0.1f, -0.3f}, {0, kTipY + 0.15f, 0.2f}, {0, kTipY + 0.25f, 0.9f}},
                                         {0.26f, 0.22f, 0.15f}),
                         mouth, "Mouth"));
        skin.Child(Drawn(out, dir + "Puff", puff, foam, "Puff"));
        skin.Child(Drawn(out, dir + "Neck",
                         ToolModels::Rod({{0, kTipY + 0.28f, 0.9f}, {0, kTipY + 0.45f, 3.2f}}, {0.12f, 0.14f}),
                         accent, "Neck"));
        skin.Child(Drawn(out, dir + "Can",
                         ToolModels::Rod({{0, kTipY + 0.36f, 3.4f}, {0, kTipY + 0.5f, 7}, {0, kTipY + 0.75f, 12}},
                                         {0.15f, 0.15f, 0.16f}),
                         body, "Can"));
        // Only the third skin has a band: a flattened ball of radius 0.18 around a can that is
        // 0.15 there, so its rim shows as a ring.
        if (i == 2) {
            skin.Child(Drawn(out, dir + "Band", Sphere(0.18f, {0, kTipY + 0.45f, 6}, {1, 1, 0.5f}), accent, "Band"));
        }
        AddLamps(skin, {0, kTipY + 1.2f, -0.6f}, {0, kTipY + 1.4f, 2.2f});  // dark levels keep one
        out.WriteJson("_Skins/BubbleCreate_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_BubbleCreate_001.prefab.json",
                  ToolTemplate("BubbleCreate", "GameToolHandlerBubbleCreate",
                                CapsuleTrigger({0, kTipY + 0.1f, -0.2f}, 0.65f, 1.8f))
                      .ToJson());
}

void BuildWipers(ContentOut& out) {
    const Picture sponge = TextureArt::SkinNoise(64, 0.4f, 77);
    // The pad materials below refer to this picture by the same path without .png, so the two
    // names must change together.
    out.WritePng("Textures/Tools/WiperSponge.png", sponge.width, sponge.height, sponge.pixels);
    const SprayLook looks[] = {{{0.98f, 0.86f, 0.36f, 1}, {0.3f, 0.62f, 0.95f, 1}, {0.3f, 0.62f, 0.95f, 1}, 0.2f},
                               {{0.55f, 0.92f, 0.98f, 1}, {0.97f, 0.97f, 0.98f, 1}, {0.95f, 0.5f, 0.65f, 1}, 0.25f},
                               {{1.0f, 0.6f, 0.5f, 1}, {0.3f, 0.3f, 0.36f, 1}, {0.95f, 0.8f, 0.3f, 1}, 0.3f}};
    const std::string dir = "_Models/Tools/BubbleWipe/";
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const SprayLook& l = looks[i];
        const std::string pad =
            WriteLook(out, "Tools", "WiperPad_" + id, {l.body, "Textures/Tools/WiperSponge", l.gloss, kNoGlow, false, false, {2, 2}});
        const std::string handle = WriteLook(out, "Tools", "WiperHandle_" + id, {l.nozzle, "", 0.6f});
        const std::string accent = WriteLook(out, "Tools", "WiperAccent_" + id, {l.accent, "", 0.6f});
        Node skin = Group("BubbleWipe_" + id);
        // A sponge against the wall, held by a fork on a long handle.
        skin.Child(Drawn(out, dir + "Sponge_" + id, ToolModels::Pad({1.3f, 0.45f, 1.5f}, 18), pad, "Sponge")
                       .At({0, kTipY + 0.22f, -0.1f}));
        // Flattened to 0.125 above and below its centre, the holder spans 0.375 to 0.625 off the
        // wall. The handle starts inside it, at height 0.5 and z 0.5, so no gap shows between
        // them.
        skin.Child(Drawn(out, dir + "Holder", Sphere(0.5f, {0, kTipY + 0.5f, 0.05f}, {1.1f, 0.25f, 1.2f}), accent,
                         "Holder"));
        skin.Child(Drawn(out, dir + "Handle",
                         ToolModels::Rod({{0, kTipY + 0.5f, 0.5f}, {0, kTipY + 0.6f, 3}, {0, kTipY + 0.8f, 7},
                                          {0, kTipY + 1.1f, 13}},
                                         {0.09f, 0.1f, 0.12f, 0.16f}),
                         handle, "Handle"));
        AddLamps(skin, {0, kTipY + 1.2f, -0.6f}, {0, kTipY + 1.4f, 2.2f});  // dark levels keep one
        out.WriteJson("_Skins/BubbleWipe_" + id + ".prefab.json", skin.ToJson());
    }
    out.WriteJson("Tool_BubbleWipe_001.prefab.json",
                  ToolTemplate("BubbleWipe", "GameToolHandlerBubbleWipe",
                                CapsuleTrigger({0, kTipY + 0.15f, -0.1f}, 0.8f, 2.0f))
                      .ToJson());
}

}  // namespace

// The builders write to separate names and folders, so their order does not matter.
void BuildSprayTools(ContentOut& out) {
    BuildSprayers(out);
    BuildFoamNozzles(out);
    BuildWipers(out);
}

}  // namespace content
