#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "NeedleArt.h"
#include "ObstacleParts.h"
#include "Placing.h"
#include "Shapes.h"
#include "SprayContent.h"
#include "TextureArt.h"
#include "ToolArt.h"
#include "engine/assets/EarMesh.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

// What the scraping and wiping tools remove: dry wax lumps and their groups, wet smears, the
// crumbs a swab picks up, swellings inside and outside, and crumbs for the feather.
//
// An obstacle's root carries the handler and the collider the tools' triggers meet (on the
// obstacle layer); what it shows hangs below on the ear models' layer, so the ear's lights
// light it and the placement rays (which look for the ear models' colliders) pass it by.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// The canal tools seat a group's obstacles by a ray from this point (at the obstacle's depth)
// toward where the template puts them.
constexpr float kSeatX = 3.32f;
constexpr float kSeatY = 64.44f;

// A lump that sits on a wall: flat underneath at y 0, rising along +Y.
Mesh Lump(float radius, float roughness, std::uint32_t seed, const Vector3& stretch, int subdivisions = 2) {
    procedural::BlobParams b;
    b.radius = radius;
    b.subdivisions = subdivisions;
    b.roughness = roughness;
    b.frequency = 1.6f;
    b.seed = seed;
    b.scale = stretch;
    b.flatBase = true;
    b.baseHeight = 0.45f;
    Mesh m = procedural::Blob(b);
    // Sunk a touch into the wall so that no gap shows under it.
    procedural::TransformMesh(m, At({0, radius * 0.45f * stretch.y - radius * 0.06f, 0}));
    return m;
}

// A small low-poly bit (flakes, crumbs): a coarse sphere pushed about by noise, flat below.
Mesh Pebble(float radius, std::uint32_t seed, const Vector3& stretch) {
    Mesh m = procedural::UVSphere(0.5f, 10, 6);
    for (Vector3& v : m.vertices) {
        const float k = 1.0f + 0.35f * oto::Noise::Gradient(v * 3.1f, seed);
        v = v * k * 2.0f * radius * stretch;
        v.y = std::max(v.y, -0.1f * radius) + 0.1f * radius;
    }
    procedural::RecalculateNormals(m, 60.0f);
    return m;
}

Json PrefabRef(const std::string& prefab, const std::string& name, const Vector3& at,
               const Vector3& euler = {0, 0, 0}) {
    Json j;
    j["prefab"] = prefab;
    j["name"] = name;
    Json t = {{"localPosition", Vec(at)}};
    if (euler != Vector3(0, 0, 0)) t["localEulerAngles"] = Vec(euler);
    j["transform"] = t;
    return j;
}

// Where a group's template puts an obstacle: off the seating point toward the wall at `angle`
// degrees from straight down (positive toward +X), `dz` from the group's depth.
Vector3 Around(float angle, float dz) {
    const float r = angle * oto::math::Deg2Rad;
    return {kSeatX + std::sin(r) * 0.8f, kSeatY - std::cos(r) * 0.8f, dz};
}

// ---- dry wax ----

struct WaxTone {
    const char* name;
    Color color;
    float gloss;
};

const WaxTone kWaxTones[] = {
    {"WaxPale", {1.0f, 0.88f, 0.52f, 1}, 0.45f},  {"WaxGold", {0.97f, 0.72f, 0.30f, 1}, 0.55f},
    {"WaxAmber", {0.86f, 0.52f, 0.20f, 1}, 0.6f}, {"WaxBrown", {0.60f, 0.37f, 0.17f, 1}, 0.55f},
    {"WaxDeep", {0.38f, 0.24f, 0.12f, 1}, 0.7f},  {"WaxDry", {0.86f, 0.80f, 0.64f, 1}, 0.2f}};

void BuildWaxLumps(ContentOut& out) {
    const Picture pores = TextureArt::SkinNoise(128, 0.35f, 61);
    out.WritePng("Textures/Obstacles/WaxNoise.png", pores.width, pores.height, pores.pixels);
    std::vector<std::string> tones;
    for (const WaxTone& t : kWaxTones) {
        // A faint glow of their own: wax is a little translucent.
        const Color glow{t.color.r * 0.08f, t.color.g * 0.06f, t.color.b * 0.03f, 1};
        tones.push_back(
            WriteLook(out, "Obstacles", t.name,
                      {t.color, "Textures/Obstacles/WaxNoise", t.gloss, glow, false, false, {2, 2}}));
    }
    for (int n = 1; n <= 25; ++n) {
        const std::string name = "solid_new_" + Pad3(n);
        const std::string dir = "_Models/Obstacles/Wax/" + name + "/";
        const auto seed = static_cast<std::uint32_t>(700 + n * 13);
        Node model = Group(name);
        model.Layer(kEarModelLayer);
        // Mostly the yellow to amber of fresh wax, some brown.
        constexpr int kToneOf[] = {0, 1, 2, 1, 0, 3, 2, 1};
        const std::string& tone = tones[static_cast<size_t>(kToneOf[n % 8])];
        if (n >= 11 && n <= 14) {
            // The big ones: a heap of two.
            Mesh m = Lump(0.58f, 0.3f, seed, {1.1f, 0.85f, 1.0f});
            procedural::Append(m, Lump(0.34f, 0.35f, seed + 1, {1, 0.9f, 1}), At({0.3f, 0.25f, -0.25f}));
            model.Child(Drawn(out, dir + "Lump", m, tone, "Lump"));
        } else if (n >= 18 && n <= 20) {
            // Long plugs that lie along the canal (their length along Z).
            model.Child(
                Drawn(out, dir + "Lump", Lump(0.36f, 0.22f, seed, {0.75f, 0.7f, 1.9f}), tone, "Lump"));
        } else if (n >= 15 && n <= 17) {
            // Flaky: a flat crust with a curled flake on top.
            Mesh m = Lump(0.45f, 0.4f, seed, {1.2f, 0.45f, 1.1f});
            procedural::Append(m, Lump(0.25f, 0.3f, seed + 2, {1.3f, 0.35f, 0.9f}),
                               At({-0.1f, 0.2f, 0.1f}, {0, 35, 18}));
            model.Child(Drawn(out, dir + "Lump", m, tones[5], "Lump"));
        } else if (n >= 21) {
            // Dark and shiny, with a pale bit stuck to it.
            model.Child(
                Drawn(out, dir + "Lump", Lump(0.44f, 0.28f, seed, {1.0f, 0.8f, 1.15f}), tones[4], "Lump"));
            model.Child(Drawn(out, dir + "Bit", Pebble(0.16f, seed + 3, {1, 0.8f, 1}), tones[0], "Bit")
                            .At({0.28f, 0.05f, 0.2f}));
        } else {
            const float r = 0.38f + 0.012f * static_cast<float>(n % 9);
            model.Child(Drawn(out, dir + "Lump",
                              Lump(r, 0.26f + 0.015f * static_cast<float>(n % 7), seed, {1.0f, 0.85f, 1.1f}),
                              tone, "Lump"));
        }
        out.WriteJson(name + ".prefab.json", model.ToJson());
    }
}

void BuildSolidGroups(ContentOut& out) {
    const std::string shine = WriteLook(out, "Obstacles", "WaxSheen", {{0.55f, 0.36f, 0.16f, 1}, "", 0.85f});
    const std::string flake = WriteLook(out, "Obstacles", "WaxFlake",
                                        {{0.90f, 0.84f, 0.66f, 1}, "Textures/Obstacles/WaxNoise", 0.1f});
    Json bitsMat = UnlitMaterial({1, 1, 1, 1});
    bitsMat["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Obstacles/WaxParticle.mat.json", bitsMat);
    bitsMat["color"] = Col({0.8f, 0.78f, 0.76f, 1});
    out.WriteJson("_ForLight/WaxParticle_dark.mat.json", bitsMat);
    const std::string dir = "_Models/Obstacles/Wax/";

    // One lump: the wax model comes in at Init; the root's first child marks its middle (the
    // hint marker's point) and holds the bits that fall when it moves; children 1 and 2 are the
    // two looks of what lies around it, one of which shows.
    Node root;
    root.name = "Obstacle_Solid_001";
    root.Layer(kObstacleLayer);
    root.Add(ObstacleHandler("Solid"));
    root.Add(SphereCollider({0, 0.3f, 0}, 0.5f));
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kEarModelLayer);
    Node centre = Group("LumpCenter", {0, 0.3f, 0});
    centre.Child(Group("TipPoint", {0, 0.3f, 0}));
    centre.Child(BurstParticles("MoveParticle", {0, 0, 0}, 10, 0.8f, 0.09f, {0.86f, 0.62f, 0.26f, 1},
                                {0.55f, 0.36f, 0.16f, 1}, "Materials/Obstacles/WaxParticle"));
    rootTrans.Child(centre);
    Node crust = Group("DryFlakes");
    Mesh flakes;
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 1.7f + 0.4f;
        procedural::Append(flakes, Pebble(0.11f, 900u + static_cast<unsigned>(k), {1.3f, 0.4f, 1.0f}),
                           At({std::cos(a) * 0.55f, -0.02f, std::sin(a) * 0.55f}, {0, a * 50.0f, 0}));
    }
    crust.Child(Drawn(out, dir + "DryFlakes", flakes, flake, "Flakes"));
    rootTrans.Child(crust);
    Node wet = Group("WetSheen");
    wet.active = false;
    wet.Child(Drawn(out, dir + "WetSheen", Lump(0.62f, 0.15f, 950u, {1.0f, 0.12f, 1.25f}), shine, "Sheen"));
    rootTrans.Child(wet);
    root.Child(rootTrans);
    out.WriteJson("Obstacle_Solid_001.prefab.json", root.ToJson());

    // Around the lower wall and the sides, where the camera looks and the spoon reaches; the
    // deeper ones on the sides, which the spoon reaches deeper.
    const std::vector<std::vector<std::pair<float, float>>> groups = {
        {{-10, 0.8f}, {55, 0.1f}, {-62, -0.5f}, {18, -0.8f}},
        {{6, 0.9f}, {-42, 0.35f}, {68, -0.2f}, {-84, -0.7f}, {32, -0.9f}}};
    for (size_t g = 0; g < groups.size(); ++g) {
        Node group = Group("Obstacle_Parent_Solid_" + Pad3(static_cast<int>(g) + 1));
        int k = 0;
        for (const auto& [angle, dz] : groups[g]) {
            group.ChildJson(
                PrefabRef("Obstacle_Solid_001", "Obstacle_Solid_" + std::to_string(++k), Around(angle, dz)));
        }
        out.WriteJson(group.name + ".prefab.json", group.ToJson());
    }
}

// ---- wet wax ----

void BuildWetWax(ContentOut& out) {
    // The swab turns its cotton toward these three colours; the wet wax matches them.
    const Color wet[] = {{0.42f, 0.55f, 0.10f, 1}, {0.49f, 0.38f, 0.18f, 1}, {0.48f, 0.22f, 0.19f, 1}};
    for (int w = 0; w < 3; ++w) {
        WriteLook(out, "_ForLight", "wet_earwax_" + Pad3(w + 1),
                  {wet[w], "Textures/Obstacles/WaxNoise", 0.85f, kNoGlow, false, false, {3, 3}});
        // What sticks to the cotton: the same wax, drier.
        WriteLook(out, "Obstacles", "SwabDirty_" + Pad3(w + 1),
                  {Color::Lerp(wet[w], {0.3f, 0.22f, 0.12f, 1}, 0.25f), "Textures/Obstacles/WaxNoise", 0.4f});
    }
    const std::string dir = "_Models/Obstacles/Wet/";
    // The material is replaced at Init by the level's wet-wax colour.
    const std::string placeholder = "_ForLight/wet_earwax_002";
    const Mesh smears[] = {
        Lump(0.6f, 0.18f, 1001u, {1.0f, 0.38f, 1.35f}),
        [] {
            Mesh m = Lump(0.45f, 0.2f, 1002u, {1.0f, 0.4f, 1.1f});
            procedural::Append(m, Lump(0.35f, 0.2f, 1003u, {1.0f, 0.4f, 1.0f}), At({0.35f, 0, 0.5f}));
            return m;
        }(),
        Lump(0.42f, 0.15f, 1004u, {0.8f, 0.35f, 2.2f})};
    const char* names[] = {"Puddle", "TwoLobes", "Streak"};
    // Three looks, one shown (groups 1 and 2 choose it and size it).
    {
        Node root;
        root.name = "Obstacle_SwabObs_001";
        root.Layer(kObstacleLayer);
        root.Add(ObstacleHandler("SwabObs"));
        root.Add(SphereCollider({0, 0.1f, 0}, 0.65f));
        Node rootTrans = Group("RootTrans");
        rootTrans.Layer(kEarModelLayer);
        for (int v = 0; v < 3; ++v) {
            Node look = Drawn(out, dir + names[v], smears[v], placeholder, names[v]);
            look.active = v == 0;
            rootTrans.Child(look);
        }
        root.Child(rootTrans);
        out.WriteJson("Obstacle_SwabObs_001.prefab.json", root.ToJson());
    }
    // A broad smear, kept at its size (groups 3 and 4).
    {
        Node root;
        root.name = "Obstacle_SwabObs_002";
        root.Layer(kObstacleLayer);
        root.Add(ObstacleHandler("SwabObs"));
        root.Add(SphereCollider({0, 0.1f, 0}, 0.75f));
        Node rootTrans = Group("RootTrans");
        rootTrans.Layer(kEarModelLayer);
        Mesh broad = Lump(0.55f, 0.2f, 1010u, {1.1f, 0.36f, 1.3f});
        procedural::Append(broad, Lump(0.3f, 0.2f, 1011u, {1, 0.4f, 1}), At({-0.4f, 0, -0.45f}));
        rootTrans.Child(Drawn(out, dir + "Broad", broad, placeholder, "Broad"));
        root.Child(rootTrans);
        out.WriteJson("Obstacle_SwabObs_002.prefab.json", root.ToJson());
    }
    const std::vector<std::pair<std::string, std::vector<std::pair<float, float>>>> groups = {
        {"Obstacle_SwabObs_001", {{-20, 0.7f}, {50, 0.0f}, {-70, -0.6f}}},
        {"Obstacle_SwabObs_001", {{15, 0.8f}, {-50, 0.2f}, {75, -0.4f}, {-5, -0.8f}}},
        {"Obstacle_SwabObs_002", {{-30, 0.6f}, {60, -0.5f}}},
        {"Obstacle_SwabObs_002", {{5, 0.7f}, {-75, -0.1f}, {80, 0.5f}}}};
    for (size_t g = 0; g < groups.size(); ++g) {
        Node group = Group("Obstacle_Parent_SwabObs_" + Pad3(static_cast<int>(g) + 1));
        int k = 0;
        for (const auto& [angle, dz] : groups[g].second) {
            group.ChildJson(
                PrefabRef(groups[g].first, "Obstacle_SwabObs_" + std::to_string(++k), Around(angle, dz)));
        }
        out.WriteJson(group.name + ".prefab.json", group.ToJson());
    }
    // The bits the cotton collects: a crumb that sits on the head along its +Y.
    for (int w = 0; w < 3; ++w) {
        const std::string id = Pad3(w + 1);
        Node crumb = Drawn(out, dir + "SwabDirty_" + id,
                           Pebble(0.5f, 1020u + static_cast<unsigned>(w), {1.1f, 0.6f, 0.9f}),
                           "Materials/Obstacles/SwabDirty_" + id, "Obstacle_SwabDirty_" + id);
        out.WriteJson("Obstacle_SwabDirty_" + id + ".prefab.json", crumb.ToJson());
    }
}

// ---- swellings ----

// A swelling: a raised red patch whose renderers fade as the pad wipes it.
Node Swelling(ContentOut& out, const std::string& name, const std::string& type, const Mesh& mesh,
              const std::string& material, float colliderRadius) {
    Node root;
    root.name = name;
    root.Layer(kObstacleLayer);
    Json handler = ObstacleHandler(type);
    handler["ChangeToMat"] = material;
    root.Add(handler);
    root.Add(SphereCollider({0, colliderRadius * 0.2f, 0}, colliderRadius));
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kEarModelLayer);
    rootTrans.Child(Drawn(out, "_Models/Obstacles/Swelling/" + name, mesh, material, "Swelling"));
    root.Child(rootTrans);
    return root;
}

// Mottled redness, most intense on top and fading out toward the rim (the domes' texture runs
// from the rim at v 0.35 to the top at v 1), so a swelling melts into the skin around it.
Picture SwellingTexture(int size, std::uint32_t seed) {
    Picture pic(size, size, {1, 1, 1, 1});
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        const float t = std::clamp((v - 0.36f) / 0.34f, 0.0f, 1.0f);
        const float alpha = t * t * (3 - 2 * t);
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float n = oto::Noise::Fractal({u * 9.0f, v * 9.0f, 0.5f}, seed) * 0.5f + 0.5f;
            const float k = 0.82f + 0.18f * n;
            pic.Set(x, y, {k, k * (0.9f + 0.1f * alpha), k * (0.9f + 0.1f * alpha), 0.25f + 0.75f * alpha});
        }
    }
    return pic;
}

void BuildSwellings(ContentOut& out, const EarSurfaces& ear) {
    const Picture redness = SwellingTexture(64, 62);
    out.WritePng("Textures/Obstacles/Swelling.png", redness.width, redness.height, redness.pixels);
    // Inside: on the lower wall and the sides where the in-ear pad arrives (about z -71).
    const struct {
        float angle;
        float z;
    } inside[] = {{-35, -70.2f}, {62, -71.6f}, {-78, -72.8f}};
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string mat = WriteLook(
            out, "Obstacles", "SwellingIn_" + id,
            {{0.95f, 0.45f, 0.42f, 1}, "Textures/Obstacles/Swelling", 0.55f, {0.06f, 0.01f, 0.01f, 1}, true});
        const float r = inside[i].angle * oto::math::Deg2Rad;
        const Vector3 from{3.2f, 64.9f, inside[i].z};
        EarSurfaces::Hit hit;
        if (!ear.Canal(from, {std::sin(r), -std::cos(r), 0}, hit)) continue;
        Node n =
            Swelling(out, "Obstacle_SwellingIn_" + id, "SwellingIn",
                     Lump(0.72f, 0.08f, 1100u + static_cast<unsigned>(i), {1.0f, 0.24f, 1.3f}), mat, 0.75f);
        n.At(hit.point).Turn(UpEuler(hit.normal));
        out.WriteJson(n.name + ".prefab.json", n.ToJson());
    }
    // Outside: on the flat of the ear where the pad passes; the pad finds them by a ray from the
    // camera against the obstacle layer.
    const struct { float x, y; } outside[] = {{-4.2f, 57.2f}, {0.8f, 71.5f}, {5.6f, 60.5f}};
    for (int i = 0; i < 3; ++i) {
        const std::string id = Pad3(i + 1);
        const std::string mat = WriteLook(
            out, "Obstacles", "SwellingOut_" + id,
            {{0.96f, 0.50f, 0.45f, 1}, "Textures/Obstacles/Swelling", 0.4f, {0.06f, 0.01f, 0.01f, 1}, true});
        EarSurfaces::Hit hit;
        if (!ear.OuterAt(outside[i].x, outside[i].y, hit)) continue;
        Node n =
            Swelling(out, "Obstacle_SwellingOut_" + id, "SwellingOut",
                     Lump(1.9f, 0.06f, 1200u + static_cast<unsigned>(i), {1.0f, 0.16f, 1.2f}), mat, 1.8f);
        // Lifted a little: the skin curves away under a patch this wide.
        n.At(hit.point + hit.normal * 0.15f).Turn(UpEuler(hit.normal));
        out.WriteJson(n.name + ".prefab.json", n.ToJson());
    }
}

// ---- crumbs ----

void BuildCrumbs(ContentOut& out, const EarSurfaces& ear) {
    const std::string flake = WriteLook(out, "Obstacles", "CrumbFlake",
                                        {{0.97f, 0.95f, 0.88f, 1}, "Textures/Obstacles/WaxNoise", 0.1f});
    const std::string yellow = WriteLook(out, "Obstacles", "CrumbYellow",
                                         {{0.96f, 0.82f, 0.45f, 1}, "Textures/Obstacles/WaxNoise", 0.25f});
    const std::string lint = WriteLook(out, "Obstacles", "CrumbLint",
                                       {{0.72f, 0.74f, 0.80f, 1}, "Textures/Patients/Fabric", 0.05f});
    const std::string dir = "_Models/Obstacles/Crumb/";
    Node root;
    root.name = "Obstacle_Crumb_001";
    root.Layer(kObstacleLayer);
    root.Add(ObstacleHandler("Crumb"));
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kObstacleLayer);
    rootTrans.Add(SphereCollider({0, 0.15f, 0}, 0.35f));
    // The feather carries this one off; one of its looks shows.
    Node scale = Group("Crumb");
    scale.Layer(kEarModelLayer);
    Mesh lintMesh = Pebble(0.07f, 1302u, {1, 0.6f, 1});
    procedural::Append(lintMesh, Pebble(0.05f, 1303u, {1, 0.6f, 1}), At({0.07f, 0.02f, 0.04f}));
    const struct {
        const char* name;
        Mesh mesh;
        std::string material;
    } looks[] = {{"Flake", Pebble(0.09f, 1300u, {1.3f, 0.3f, 1.0f}), flake},
                 {"Bread", Pebble(0.075f, 1301u, {1.0f, 0.8f, 1.1f}), yellow},
                 {"Lint", lintMesh, lint}};
    for (int v = 0; v < 3; ++v) {
        Node n = Drawn(out, dir + looks[v].name, looks[v].mesh, looks[v].material, looks[v].name);
        n.active = v == 0;
        scale.Child(n);
    }
    rootTrans.Child(scale);
    root.Child(rootTrans);
    out.WriteJson("Obstacle_Crumb_001.prefab.json", root.ToJson());

    // Where crumbs lie on the outer ear: in the bowl, the grooves and the flat above. The game
    // puts a crumb within 0.75 of a point and 0.5 toward the camera: the point sits a little
    // behind the highest skin around it.
    const struct {
        float x, y;
    } spots[] = {{-1.0f, 61.5f}, {1.0f, 67.5f}, {-2.5f, 66.0f}, {0.5f, 57.5f},  {-4.0f, 70.0f},
                 {2.0f, 74.5f},  {5.0f, 57.0f}, {-6.5f, 63.0f}, {-2.5f, 53.5f}, {4.5f, 70.0f}};
    Node set = Group("Obstacle_Crumb_Pos_Parent");
    int k = 0;
    for (const auto& s : spots) {
        float top = -1000;
        for (const auto& d :
             {std::pair{0.0f, 0.0f}, {0.75f, 0.75f}, {-0.75f, 0.75f}, {0.75f, -0.75f}, {-0.75f, -0.75f}}) {
            EarSurfaces::Hit hit;
            if (ear.OuterAt(s.x + d.first, s.y + d.second, hit)) top = std::max(top, hit.point.z);
        }
        if (top < -999) continue;
        set.Child(Group("CrumbPos_" + std::to_string(++k), {s.x, s.y, top - 0.35f}));
    }
    out.WriteJson("Obstacle_Crumb_Pos_Parent.prefab.json", set.ToJson());
}

}  // namespace

void BuildObstacles(ContentOut& out) {
    const EarSurfaces ear;
    BuildWaxLumps(out);
    BuildSolidGroups(out);
    BuildWetWax(out);
    BuildSwellings(out, ear);
    BuildCrumbs(out, ear);
    BuildSprayObstacles(out, ear);
    BuildNeedleObstacles(out, ear);
    BuildHairAndScarTargets(out, ear);
    BuildEraserObstacles(out);
    BuildPickingObstacles(out);
}

}  // namespace content
