// What the picking tools pick: flakes of dry skin on the canal's wall (each peels off along a
// blend shape as the tweezers pull), the crawling bugs, the thorns in three colours stuck in the
// outer ear with the red bump around each, and the sites on the outer ear where thorns may be.
//
// As with the other obstacles, each root carries the handler and what the tools meet on the
// obstacle layer; what shows is on the ear models' layer, so the ear's lights light it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "ObstacleParts.h"
#include "PickingArt.h"
#include "Placing.h"
#include "Shapes.h"
#include "TextureArt.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "engine/assets/EarMesh.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

Json Keys(std::initializer_list<std::initializer_list<float>> keys) {
    Json a = Json::array();
    for (const auto& k : keys) {
        Json key = Json::array();
        for (float v : k) key.push_back(Num(v));
        a.push_back(key);
    }
    return a;
}

Json Curve(const std::string& path, const std::string& property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

Json State(const std::string& name, float length, Json curves, float speed = 1, bool loop = false) {
    Json s = {{"name", name},
              {"clip", {{"length", Num(length)}, {"loop", loop}, {"curves", std::move(curves)}}}};
    if (speed != 1) s["speed"] = Num(speed);
    return s;
}

void WriteController(ContentOut& out, const std::string& path, const std::string& defaultState, Json states) {
    out.WriteJson(path + ".controller.json",
                  Json{{"layers", Json::array({{{"name", "Base Layer"},
                                                {"defaultState", defaultState},
                                                {"states", std::move(states)}}})}});
}

// ---- skin flakes ----

// How far a flake's loose edge stands off the wall at rest.
constexpr float kCurl = 0.45f;

// A thin ragged sheet of dry skin in the XZ plane, its grip edge toward +Z; "Peel" lifts it off
// the wall from the far edge up to the grip, curling as it comes.
Mesh Flake(float radius, std::uint32_t seed) {
    constexpr int kRings = 5;
    constexpr int kSegments = 18;
    Mesh m;
    m.vertices.emplace_back(0, 0.03f, 0);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int r = 1; r <= kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const float a = static_cast<float>(s) / kSegments * 6.2831853f;
            const Vector3 dir{std::cos(a), 0, std::sin(a)};
            const float edge = 1.0f + 0.28f * oto::Noise::Gradient(dir * 1.7f, seed);
            const float k = static_cast<float>(r) / kRings * radius * edge;
            // Dry skin curls up at its loose edge (toward +Z), so the flake stands out of the wall.
            const float loose = std::clamp((dir.z * k + radius) / (2 * radius), 0.0f, 1.0f);
            const float rise = 0.03f + 0.03f * oto::Noise::Gradient(dir * 3.1f + Vector3(0, k, 0), seed + 1) +
                               kCurl * loose * loose * loose;
            m.vertices.emplace_back(dir.x * k, rise, dir.z * k * 1.15f);
            m.uv.emplace_back(0.5f + dir.x * 0.5f * static_cast<float>(r) / kRings,
                              0.5f + dir.z * 0.5f * static_cast<float>(r) / kRings);
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint32_t>(1 + s);
        const auto b = static_cast<std::uint32_t>(1 + (s + 1) % kSegments);
        m.triangles.insert(m.triangles.end(), {0, b, a});
    }
    for (int r = 1; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const auto i0 = static_cast<std::uint32_t>(1 + (r - 1) * kSegments + s);
            const auto i1 = static_cast<std::uint32_t>(1 + (r - 1) * kSegments + (s + 1) % kSegments);
            const auto o0 = i0 + kSegments;
            const auto o1 = i1 + kSegments;
            m.triangles.insert(m.triangles.end(), {i0, i1, o1, i0, o1, o0});
        }
    }
    procedural::RecalculateNormals(m, 70.0f);
    oto::BlendShape peel;
    peel.name = "Peel";
    const float depth = radius * 1.15f;
    for (const Vector3& v : m.vertices) {
        const float s = std::clamp((v.z + depth) / (2 * depth), 0.0f, 1.0f);
        peel.deltaVertices.emplace_back(-v.x * 0.25f * s, 0.62f * s * s, -0.12f * s * s);
    }
    m.blendShapes.push_back(std::move(peel));
    return m;
}

Picture FlakeTexture(int size, std::uint32_t seed) {
    Picture pic(size, size, {1, 1, 1, 1});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const float n = oto::Noise::Fractal({u * 11, v * 11, 0.3f}, seed) * 0.5f + 0.5f;
            // Cracks: thin dark veins where the noise crosses its middle.
            const float crack = std::clamp(
                1.0f - std::abs(oto::Noise::Fractal({u * 6, v * 6, 1.7f}, seed + 9)) * 9, 0.0f, 1.0f);
            const float k = 0.86f + 0.14f * n - 0.22f * crack;
            pic.Set(x, y, {k, k * 0.96f, k * 0.86f, 1});
        }
    }
    return pic;
}

void BuildFlakes(ContentOut& out, const EarSurfaces& ear) {
    const Picture tex = FlakeTexture(64, 77);
    out.WritePng("Textures/Obstacles/SkinFlake.png", tex.width, tex.height, tex.pixels);
    const std::string mat = WriteLook(out, "Obstacles", "SkinFlake",
                                      {{1.0f, 0.93f, 0.7f, 1},
                                       "Textures/Obstacles/SkinFlake",
                                       0.25f,
                                       {0.3f, 0.26f, 0.16f, 1},
                                       false,
                                       true});
    const std::string controller = "_Models/Obstacles/Skin/FlakePeel";
    constexpr float kLift = 0.62f;
    constexpr float kGripY = 0.03f + kCurl * 0.9f * 0.9f * 0.9f;
    // Where each flake lies: degrees from straight down (toward +X), depth, size.
    const struct {
        float angle, z, radius;
    } spots[] = {{-28, -72.3f, 0.7f}, {40, -73.4f, 0.66f}, {-62, -74.6f, 0.62f},
                 {72, -72.0f, 0.64f}, {4, -75.3f, 0.6f},   {-6, -73.6f, 0.68f}};
    for (int n = 1; n <= 6; ++n) {
        const auto& s = spots[n - 1];
        const std::string name = "Obstacle_Skin_" + Pad3(n);
        const float r = s.angle * oto::math::Deg2Rad;
        EarSurfaces::Hit hit;
        if (!ear.Canal({3.2f, 64.9f, s.z}, {std::sin(r), -std::cos(r), 0}, hit)) {
            std::fprintf(stderr, "%s: the canal wall was not found\n", name.c_str());
            continue;
        }
        const float gripZ = s.radius * 1.15f * 0.8f;
        Node root;
        root.name = name;
        root.Layer(kObstacleLayer);
        root.At(hit.point + hit.normal * 0.02f).Turn(UpEuler(hit.normal));
        root.Add(ObstacleHandler("Skin"));
        root.Add({{"type", "Animator"}, {"controller", controller}});
        Node flake = Group("RootTrans");
        flake.Layer(kEarModelLayer);
        const std::string meshPath = "_Models/Obstacles/Skin/" + name;
        WriteMorphMesh(out, meshPath, Flake(s.radius, 900u + static_cast<unsigned>(n)));
        flake.Add({{"type", "SkinnedMeshRenderer"}, {"mesh", meshPath}, {"material", mat}});
        root.Child(flake);
        // The grip: the edge the tweezers take, which the peel lifts with the sheet.
        Node grip = Group("Grip", {0, kGripY, gripZ});
        grip.Layer(kObstacleLayer);
        grip.Add({{"type", "SphereCollider"}, {"radius", Num(s.radius * 0.75f)}});
        root.Child(grip);
        out.WriteJson(name + ".prefab.json", root.ToJson());
    }
    // "play" follows the finger (the game sets its time; speed 0 keeps it there); "end" lets go.
    Json states = Json::array();
    states.push_back(State("idle", 1, Json::array()));
    states.push_back(State(
        "play", 1,
        Json::array({Curve("RootTrans", "blendShape.Peel", Keys({{0, 0}, {1, 100}})),
                     Curve("Grip", "localPosition.y", Keys({{0, kGripY}, {1, kGripY + kLift * 0.8f}}))}),
        0));
    states.push_back(
        State("end", 0.4f,
              Json::array({Curve("RootTrans", "blendShape.Peel", Keys({{0, 100}, {0.4f, 100}})),
                           Curve("", "localScale", Keys({{0, 1, 1, 1}, {0.4f, 0.75f, 0.75f, 0.75f}}))})));
    WriteController(out, controller, "idle", states);
}

// ---- bugs ----

void BuildBug(ContentOut& out) {
    const std::string shellMat =
        WriteLook(out, "Obstacles", "BugShell", {{0.92f, 0.14f, 0.1f, 1}, "", 0.9f, {0.08f, 0.0f, 0.0f, 1}});
    const std::string black = WriteLook(out, "Obstacles", "BugBlack", {{0.09f, 0.09f, 0.1f, 1}, "", 0.6f});
    const std::string white = WriteLook(out, "Obstacles", "BugEye", {{0.98f, 0.98f, 0.98f, 1}, "", 0.7f});
    const std::string dir = "_Models/Obstacles/Bug/";
    constexpr float k = 0.3f;  // the bug's size
    Mesh shell = procedural::UVSphere(1.0f, 24, 14);
    for (Vector3& v : shell.vertices) v.y = std::max(v.y, 0.0f) * 0.75f;
    procedural::RecalculateNormals(shell, 60);
    procedural::TransformMesh(shell, At({0, 0.12f * k, 0}, {0, 0, 0}, {k, k, 1.2f * k}));
    Mesh spots;
    const Vector3 spotAt[] = {{0.45f, 0.62f, 0.3f},    {-0.45f, 0.62f, 0.3f}, {0.55f, 0.45f, -0.45f},
                              {-0.55f, 0.45f, -0.45f}, {0, 0.75f, -0.1f},     {0.3f, 0.62f, 0.85f},
                              {-0.3f, 0.62f, 0.85f}};
    for (const Vector3& p : spotAt)
        procedural::Append(spots, procedural::UVSphere(0.2f * k, 10, 6),
                           At(p * k + Vector3(0, 0.13f * k, 0), {0, 0, 0}, {1, 0.45f, 1}));
    Mesh head = procedural::UVSphere(0.45f * k, 14, 9);
    procedural::TransformMesh(head, At(Vector3(0, 0.3f, 1.25f) * k, {0, 0, 0}, {1.1f, 0.8f, 0.9f}));
    Mesh eyes;
    for (float side : {-0.18f, 0.18f})
        procedural::Append(eyes, procedural::UVSphere(0.12f * k, 10, 6), At(Vector3(side, 0.45f, 1.55f) * k));
    Mesh legs;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            const float z = (-0.5f + static_cast<float>(i) * 0.5f) * k;
            procedural::Append(legs, ToolModels::Rod({{side * 0.6f * k, 0.12f * k, z},
                                                      {side * 1.05f * k, 0.1f * k, z + 0.05f * k},
                                                      {side * 1.3f * k, -0.05f * k, z + 0.12f * k}},
                                                     {0.06f * k, 0.05f * k, 0.04f * k}));
        }
    }
    Node root;
    root.name = "Obstacle_Bug_001";
    root.Layer(kObstacleLayer);
    // Turned about: the bug tweezers set each crawl pivot in the bug's own frame, and from there
    // it stands out of the canal's deep end, within the wall the bug crawls on.
    root.At({3.09f, 63.8f, -76.5f}).Turn({0, 180, 0});
    root.Add(ObstacleHandler("Bug"));
    Node body = Group("RootTrans");
    body.Layer(kObstacleLayer);
    body.Add({{"type", "SphereCollider"}, {"center", Vec({0, 0.15f, 0})}, {"radius", Num(0.42f)}});
    body.Add({{"type", "Animator"}, {"controller", dir + "BugCrawl"}});
    Node look = Group("Body");
    look.Layer(kEarModelLayer);
    look.Child(Drawn(out, dir + "Shell", shell, shellMat, "Shell"));
    look.Child(Drawn(out, dir + "Spots", spots, black, "Spots"));
    look.Child(Drawn(out, dir + "Head", head, black, "Head"));
    look.Child(Drawn(out, dir + "Eyes", eyes, white, "Eyes"));
    look.Child(Drawn(out, dir + "Legs", legs, black, "Legs"));
    body.Child(look);
    root.Child(body);
    out.WriteJson("Obstacle_Bug_001.prefab.json", root.ToJson());

    // The legs scuttle while it crawls (and when caught); at rest the shell only breathes.
    Json states = Json::array();
    states.push_back(
        State("idle", 1.2f,
              Json::array({Curve("Body/Shell", "localScale",
                                 Keys({{0, 1, 1, 1}, {0.6f, 1.03f, 1.05f, 1.03f}, {1.2f, 1, 1, 1}})),
                           Curve("Body/Legs", "localEulerAngles", Keys({{0, 0, 0, 0}, {1.2f, 0, 0, 0}}))}),
              1, true));
    states.push_back(
        State("play", 0.16f,
              Json::array({Curve("Body/Legs", "localEulerAngles",
                                 Keys({{0, 0, -9, 0}, {0.08f, 0, 9, 0}, {0.16f, 0, -9, 0}})),
                           Curve("Body/Shell", "localScale", Keys({{0, 1, 1, 1}, {0.16f, 1, 1, 1}}))}),
              1, true));
    WriteController(out, dir + "BugCrawl", "idle", states);
}

// ---- thorns ----

void BuildThorns(ContentOut& out, const EarSurfaces& ear) {
    const Color colours[] = {{0.52f, 0.34f, 0.18f, 1}, {0.36f, 0.62f, 0.24f, 1}, {0.16f, 0.14f, 0.13f, 1}};
    const std::string bumpMat = WriteLook(
        out, "Obstacles", "ThornBump",
        {{0.95f, 0.42f, 0.4f, 1}, "Textures/Obstacles/Swelling", 0.5f, {0.05f, 0.0f, 0.0f, 1}, true});
    const std::string dir = "_Models/Obstacles/Thorn/";
    // The thorn along its body's +Z: the point buried at 0, the broken end out of the skin.
    Mesh shaft = procedural::Cone(0.55f, 0.0f, 4.2f, 14, true);
    procedural::TransformMesh(shaft, At({0, 0, 4.2f}, {90, 0, 0}));
    // The red bump where it went in, facing the camera when the thorn leans as the game leans it.
    Mesh bump = procedural::UVSphere(0.95f, 20, 10);
    for (Vector3& v : bump.vertices) v.y = std::max(v.y, 0.0f) * 0.35f;
    procedural::RecalculateNormals(bump, 60);
    const oto::Quaternion bumpTurn =
        oto::math::Inverse(oto::math::Euler(33, 0, 0)) * oto::math::Euler(90, 0, 0);
    procedural::TransformMesh(bump, oto::math::TRS({0, 0, 0}, bumpTurn, oto::math::kOne));
    const std::string controller = dir + "ThornPull";
    for (int c = 1; c <= 3; ++c) {
        const std::string wood = WriteLook(out, "Obstacles", "Thorn_" + Pad3(c), {colours[c - 1], "", 0.4f});
        Node root;
        root.name = "Obstacle_Throns_" + Pad3(c);
        root.Layer(kObstacleLayer);
        Json handler = ObstacleHandler("Throns");
        handler["SkinPovitTrans"] = {{"ref", "Grip"}};
        root.Add(handler);
        Node thorn = Group("RootTrans");
        thorn.Layer(kObstacleLayer);
        thorn.Add({{"type", "Animator"}, {"controller", controller}});
        Node pulled = Group("Shaft");
        pulled.Layer(kObstacleLayer);
        pulled.Add({{"type", "CapsuleCollider"},
                    {"center", Vec({0, 0, 3.0f})},
                    {"radius", Num(0.75f)},
                    {"height", Num(3.0f)},
                    {"direction", 2}});
        pulled.Child(Drawn(out, dir + "Shaft", shaft, wood, "Wood"));
        pulled.Child(Group("Grip", {0, 0, 3.7f}));
        thorn.Child(pulled);
        thorn.Child(Drawn(out, dir + "Bump", bump, bumpMat, "thorn_acne_001").At({0, 0, 1.7f}));
        root.Child(thorn);
        out.WriteJson(root.name + ".prefab.json", root.ToJson());
    }
    // The pull draws the thorn out along its length; the game holds it at the finger's progress.
    Json states = Json::array();
    states.push_back(State("idle", 1, Json::array()));
    states.push_back(
        State("play", 1, Json::array({Curve("Shaft", "localPosition.z", Keys({{0, 0}, {1, 3.0f}}))}), 0));
    WriteController(out, controller, "idle", states);

    // Thorn sites: the game sets a thorn at z -62 under a site, so sites lie where the skin is a
    // little in front of that and faces the camera (the bowl around the canal's mouth and the
    // floor above it): there the thorn stands out of the skin. Spread out, off the mouth.
    Node set = Group("Obstacle_Thron_Pos_Parent");
    std::vector<Vector3> sites;
    for (float y = 54; y <= 71; y += 0.5f) {
        for (float x = -6; x <= 6; x += 0.5f) {
            EarSurfaces::Hit hit;
            if (!ear.OuterAt(x, y, hit)) continue;
            if (hit.point.z < -60.95f || hit.point.z > -59.4f || hit.normal.z < 0.75f) continue;
            if (glm::length(oto::Vector2(x - 3.2f, y - 64.9f)) < 2.4f) continue;
            const bool apart = std::all_of(sites.begin(), sites.end(), [&](const Vector3& s) {
                return glm::length(oto::Vector2(s.x - x, s.y - y)) > 2.2f;
            });
            if (apart) sites.push_back(hit.point);
        }
    }
    int k = 0;
    for (const Vector3& s : sites) set.Child(Group("ThronPos_" + std::to_string(++k), s));
    out.WriteJson("Obstacle_Thron_Pos_Parent.prefab.json", set.ToJson());
}

}  // namespace

void BuildPickingObstacles(ContentOut& out) {
    const EarSurfaces ear;
    BuildFlakes(out, ear);
    BuildBug(out);
    BuildThorns(out, ear);
}

}  // namespace content
