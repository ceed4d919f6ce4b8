#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ObstacleParts.h"
#include "Shapes.h"
#include "SprayContent.h"
#include "TextureArt.h"
#include "ToolArt.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

// What the sprayer and the foam tools work on. Water drops lie on the canal floor (the sprayer
// seats them); a dirt group is a dirt layer hugging the lower wall with dirt spots on it (the
// nozzle covers each spot with foam bubbles, the layer fades under the foam); a bubble is a
// cluster that grows in from nothing and fades as the wiper rubs it.
//
// As with every obstacle, the root carries the handler and the collider the tools' triggers
// meet (obstacle layer); what shows hangs below on the ear models' layer.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

// The canal's centre line where the dirt lies.
constexpr float kAxisX = 3.2f;
constexpr float kAxisY = 64.9f;

Mesh Ball(float r, const Vector3& at, const Vector3& stretch = {1, 1, 1}, int segments = 16) {
    Mesh m = procedural::UVSphere(r, segments, segments * 2 / 3);
    procedural::TransformMesh(m, oto::math::TRS(at, oto::math::Identity(), stretch));
    return m;
}

// The wall under the centre line at `angle` degrees from straight down (positive toward +X).
bool WallAt(const EarSurfaces& ear, float angle, float z, EarSurfaces::Hit& hit) {
    const float r = angle * oto::math::Deg2Rad;
    return ear.Canal({kAxisX, kAxisY, z}, {std::sin(r), -std::cos(r), 0}, hit);
}

// ---- water ----

void BuildDrops(ContentOut& out) {
    const std::string water = WriteLook(
        out, "Obstacles", "WaterDrop", {{0.78f, 0.9f, 1.0f, 0.62f}, "", 0.97f, {0.05f, 0.08f, 0.12f, 1}, true});
    const std::string shine = WriteLook(out, "Obstacles", "WaterShine", {{1, 1, 1, 0.85f}, "", 1.0f, {0.4f, 0.4f, 0.4f, 1}, true});
    Node root;
    root.name = "Obstacle_WaterObs_001";
    root.Layer(kObstacleLayer);
    root.Add(ObstacleHandler("WaterObs"));
    root.Add(SphereCollider({0, 0.2f, 0}, 0.4f));
    // The spray flings the visible drop off with its body.
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kObstacleLayer);
    rootTrans.Add({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", true}, {"mass", 0.2}});
    rootTrans.Child(Drawn(out, "_Models/Obstacles/Water/Drop", Ball(0.62f, {0, 0.18f, 0}, {1, 0.5f, 1}, 20),
                          water, "Drop"));
    rootTrans.Child(Drawn(out, "_Models/Obstacles/Water/Shine", Ball(0.16f, {-0.2f, 0.42f, 0.12f}, {1, 0.5f, 1.4f}),
                          shine, "Shine"));
    root.Child(rootTrans);
    out.WriteJson("Obstacle_WaterObs_001.prefab.json", root.ToJson());
}

// ---- foam ----

void BuildBubbles(ContentOut& out) {
    // The wiper fades the bubbles' alpha: the foam is drawn transparent from the start.
    const std::string foam = WriteLook(
        out, "Obstacles", "FoamBubble", {{0.97f, 0.98f, 1.0f, 1}, "", 0.85f, {0.22f, 0.23f, 0.25f, 1}, true});
    Mesh cluster;
    const struct {
        Vector3 at;
        float r;
    } balls[] = {{{0, 0.55f, 0}, 0.8f},          {{0.85f, 0.45f, 0.2f}, 0.62f}, {{-0.7f, 0.4f, 0.45f}, 0.6f},
                 {{0.2f, 0.4f, -0.85f}, 0.58f},  {{-0.45f, 0.95f, -0.35f}, 0.45f}, {{0.5f, 1.05f, 0.55f}, 0.4f},
                 {{-0.95f, 0.3f, -0.55f}, 0.38f}, {{1.05f, 0.3f, -0.6f}, 0.34f}};
    for (const auto& b : balls) procedural::Append(cluster, Ball(b.r, b.at));
    Node root;
    root.name = "Obstacle_BubbleDirty_001";
    root.Layer(kObstacleLayer);
    Json handler = ObstacleHandler("BubbleDirty");
    handler["ChangeToMat"] = foam;
    root.Add(handler);
    root.Add(SphereCollider({0, 0.2f, 0}, 0.5f));
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kObstacleLayer);
    // The nozzle grows this from nothing to a fifth or so of its size.
    rootTrans.Child(Drawn(out, "_Models/Obstacles/Foam/Bubbles", cluster, foam, "Bubbles"));
    root.Child(rootTrans);
    out.WriteJson("Obstacle_BubbleDirty_001.prefab.json", root.ToJson());
}

// Blotchy grime, thick in the middle and thin at the edges, for the dirt layer.
Picture DirtTexture(int size, std::uint32_t seed) {
    Picture pic(size, size, {1, 1, 1, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const float edge = std::min({u, 1 - u, v, 1 - v}) * 2.0f;  // 0 at the rim, 1 in the middle
            const float n = oto::Noise::Fractal({u * 7.0f, v * 7.0f, 0.3f}, seed) * 0.5f + 0.5f;
            const float a = std::clamp((edge * 1.6f + n - 0.75f) * 1.4f, 0.0f, 1.0f) * 0.85f;
            const float k = 0.75f + 0.25f * n;
            pic.Set(x, y, {k, k * 0.95f, k * 0.9f, a});
        }
    }
    return pic;
}

// The layer: a sheet laid over the lower wall, a hair off it, from `fromAngle` to `toAngle`
// and `near` to `far` in z.
Mesh DirtSheet(const EarSurfaces& ear, float fromAngle, float toAngle, float nearZ, float farZ) {
    constexpr int kAcross = 14;
    constexpr int kAlong = 10;
    Mesh m;
    for (int j = 0; j <= kAlong; ++j) {
        const float t = static_cast<float>(j) / kAlong;
        const float z = nearZ + (farZ - nearZ) * t;
        for (int i = 0; i <= kAcross; ++i) {
            const float s = static_cast<float>(i) / kAcross;
            EarSurfaces::Hit hit;
            const float angle = fromAngle + (toAngle - fromAngle) * s;
            if (!WallAt(ear, angle, z, hit)) {
                hit.point = {kAxisX, kAxisY - 1.5f, z};
                hit.normal = {0, 1, 0};
            }
            m.vertices.push_back(hit.point + hit.normal * 0.02f);
            m.normals.push_back(hit.normal);
            m.uv.emplace_back(s, t);
        }
    }
    for (int j = 0; j < kAlong; ++j) {
        for (int i = 0; i < kAcross; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (kAcross + 1) + i);
            const auto b = a + 1;
            const auto c = a + kAcross + 1;
            const auto d = c + 1;
            // Facing the canal's inside, toward the camera.
            m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

// A crust of grime: a flattened bumpy lump, flat below.
Mesh Grime(float radius, std::uint32_t seed) {
    Mesh m = procedural::UVSphere(0.5f, 14, 9);
    for (Vector3& v : m.vertices) {
        const float k = 1.0f + 0.3f * oto::Noise::Gradient(v * 2.7f, seed);
        v = v * k * 2.0f * radius * Vector3{1.2f, 0.5f, 1.0f};
        v.y = std::max(v.y, 0.0f);
    }
    procedural::RecalculateNormals(m, 60.0f);
    return m;
}

void BuildDirtGroups(ContentOut& out, const EarSurfaces& ear) {
    const Picture dirt = DirtTexture(64, 91);
    out.WritePng("Textures/Obstacles/CanalDirt.png", dirt.width, dirt.height, dirt.pixels);
    const Color tones[] = {{0.86f, 0.7f, 0.36f, 1}, {0.74f, 0.66f, 0.46f, 1}, {0.9f, 0.74f, 0.3f, 1}};
    const Picture grimeTex = TextureArt::SkinNoise(64, 0.5f, 92);
    out.WritePng("Textures/Obstacles/Grime.png", grimeTex.width, grimeTex.height, grimeTex.pixels);
    // Each group: where the layer lies and its spots (angle from straight down, depth).
    const struct {
        float from, to, nearZ, farZ;
        std::vector<std::pair<float, float>> spots;
    } groups[] = {{-62, 62, -71.6f, -75.8f, {{-30, -73.2f}, {25, -74.0f}, {-5, -75.0f}}},
                  {-70, 55, -71.5f, -76.0f, {{-45, -73.0f}, {10, -73.4f}, {40, -74.6f}, {-20, -75.3f}}},
                  {-55, 70, -71.7f, -75.6f, {{0, -72.9f}, {-35, -74.3f}, {45, -73.8f}, {15, -75.2f}, {-55, -75.0f}}}};
    for (int g = 0; g < 3; ++g) {
        const std::string id = Pad3(g + 1);
        const std::string layerMat = WriteLook(
            out, "Obstacles", "CanalDirt_" + id, {tones[g], "Textures/Obstacles/CanalDirt", 0.2f, {0.2f, 0.15f, 0.05f, 1}, true, true});
        const std::string grimeMat = WriteLook(
            out, "Obstacles", "Grime_" + id,
            {Color::Lerp(tones[g], {0.35f, 0.22f, 0.08f, 1}, 0.55f), "Textures/Obstacles/Grime", 0.3f,
             {0.06f, 0.04f, 0.01f, 1}});
        Node group = Group("Obstacle_BubbleCreate_" + id);
        // First child, first grandchild: the layer the nozzle fades.
        Node layer = Group("DirtLayer");
        layer.Child(Drawn(out, "_Models/Obstacles/Dirt/Layer_" + id,
                          DirtSheet(ear, groups[g].from, groups[g].to, groups[g].nearZ, groups[g].farZ), layerMat,
                          "DirtLayerMesh"));
        group.Child(layer);
        int k = 0;
        for (const auto& [angle, z] : groups[g].spots) {
            EarSurfaces::Hit hit;
            if (!WallAt(ear, angle, z, hit)) continue;
            ++k;
            Node spot = Group("DirtSpot_" + std::to_string(k), hit.point + hit.normal * 0.02f, UpEuler(hit.normal));
            spot.Layer(kObstacleLayer);
            spot.Add({{"type", "GameObstacleHandler"}, {"SelfType", "BubbleCreate"}});
            spot.Add(SphereCollider({0, 0.15f, 0}, 0.5f));
            spot.Child(Drawn(out, "_Models/Obstacles/Dirt/Spot_" + id + "_" + std::to_string(k),
                             Grime(0.4f + 0.05f * static_cast<float>(k % 3),
                                   1400u + static_cast<unsigned>(g * 10 + k)),
                             grimeMat, "Grime"));
            group.Child(spot);
        }
        out.WriteJson(group.name + ".prefab.json", group.ToJson());
    }
}

}  // namespace

void BuildSprayObstacles(ContentOut& out, const EarSurfaces& ear) {
    BuildDrops(out);
    BuildBubbles(out);
    BuildDirtGroups(out, ear);
}

}  // namespace content
