#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "Placing.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "ToolModels.h"
#include "engine/assets/ProceduralMesh.h"

// What the scissors and the lasers remove: the hairs in the canal (a swaying tuft that shortens
// when cut and sheds clippings, in four colours with their dark-level twins) and the thick scar
// skin the lasers burn off, as target models: four for the canal ("inthick_ears_00N") and three
// for the outer ear ("thick_ears_00N"). Every target is its own obstacle, on the laser's layer
// (12 in the canal, 11 outside), with the kinematic body it drops with once burnt.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

constexpr int kLaserInLayer = 12;
constexpr int kLaserOutLayer = 11;

// A small deterministic generator, so that the layouts stay the same from run to run.
struct Draw {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// ---- hair ----

const Color kHairColours[] = {{0.12f, 0.09f, 0.07f, 1},
                              {0.45f, 0.28f, 0.15f, 1},
                              {0.92f, 0.76f, 0.42f, 1},
                              {0.72f, 0.72f, 0.74f, 1}};

// A tuft of three strands growing along +Y from the wall, curling a little.
Mesh Tuft() {
    Mesh m;
    const struct {
        float x, z, bend, length;
    } strands[] = {{0, 0, 0.22f, 1.25f}, {0.07f, 0.05f, -0.18f, 1.05f}, {-0.06f, -0.04f, 0.1f, 0.9f}};
    for (const auto& s : strands) {
        procedural::Append(m, ToolModels::Rod({{s.x, 0, s.z},
                                               {s.x + s.bend * 0.3f, s.length * 0.4f, s.z + 0.05f},
                                               {s.x + s.bend, s.length * 0.8f, s.z + 0.12f},
                                               {s.x + s.bend * 1.4f, s.length, s.z + 0.2f}},
                                              {0.045f, 0.038f, 0.028f, 0.012f}));
    }
    return m;
}

void WriteSway(ContentOut& out) {
    auto euler = [](const std::vector<std::pair<float, Vector3>>& keys) {
        Json k = Json::array();
        for (const auto& [t, v] : keys) k.push_back(Json::array({Num(t), Num(v.x), Num(v.y), Num(v.z)}));
        return Json{{"path", "Strands"}, {"property", "localEulerAngles"}, {"keys", k}};
    };
    const Json rest = {{"length", 0.1}, {"loop", false}, {"curves", Json::array({euler({{0, {0, 0, 0}}})})}};
    const Json sway = {{"length", 1.2},
                       {"loop", true},
                       {"curves", Json::array({euler({{0, {0, 0, 0}},
                                                      {0.3f, {9, 0, 14}},
                                                      {0.6f, {0, 0, 0}},
                                                      {0.9f, {-9, 0, -14}},
                                                      {1.2f, {0, 0, 0}}})})}};
    const Json controller = {
        {"parameters", Json::array({{{"name", "play"}, {"type", "Bool"}, {"default", false}}})},
        {"layers",
         Json::array({{{"name", "Base Layer"},
                       {"defaultState", "idle"},
                       {"states",
                        Json::array({{{"name", "idle"},
                                      {"clip", rest},
                                      {"transitions",
                                       Json::array({{{"to", "play"},
                                                     {"conditions", Json::array({{{"parameter", "play"},
                                                                                  {"mode", "If"},
                                                                                  {"threshold", 0}}})}}})}},
                                     {{"name", "play"},
                                      {"clip", sway},
                                      {"transitions",
                                       Json::array({{{"to", "idle"},
                                                     {"duration", 0.2},
                                                     {"conditions", Json::array({{{"parameter", "play"},
                                                                                  {"mode", "IfNot"},
                                                                                  {"threshold", 0}}})}}})}}})}}})}};
    out.WriteJson("_Models/Obstacles/Hair/Sway.controller.json", controller);
}

void BuildHair(ContentOut& out) {
    WriteSway(out);
    for (int c = 1; c <= 4; ++c) {
        WriteLook(out, "_ForLight", "hair_" + Pad3(c), {kHairColours[c - 1], "Textures/Skin/HairStrands", 0.45f});
    }
    const std::string placeholder = "_ForLight/hair_001";
    const std::string dir = "_Models/Obstacles/Hair/";
    Node root;
    root.name = "Obstacle_Hair_001";
    root.Layer(kObstacleLayer);
    root.Add({{"type", "GameObstacleHandler"},
              {"SelfType", "Hair"},
              {"RootTrans", {{"ref", "RootTrans"}}},
              {"FinishedChild", {{"ref", "Clippings"}}}});
    // The tuft: it shortens when cut, and the blades meet it along its length.
    Node tuft = Group("RootTrans");
    tuft.Layer(kObstacleLayer);
    tuft.Add({{"type", "CapsuleCollider"},
              {"center", Vec({0, 0.55f, 0})},
              {"radius", 0.28},
              {"height", 1.1},
              {"direction", 1}});
    tuft.Add({{"type", "Animator"}, {"controller", "_Models/Obstacles/Hair/Sway"}});
    Node strands = Group("Strands");
    strands.Layer(kEarModelLayer);
    strands.Child(Drawn(out, dir + "Tuft", Tuft(), placeholder, "Tuft"));
    tuft.Child(strands);
    root.Child(tuft);
    // What the blades cut off: short bits that fly off and fall.
    Node clippings = Group("Clippings", {0, 0.7f, 0});
    Mesh bit = ToolModels::Rod({{0, -0.5f, 0}, {0.08f, 0, 0.02f}, {0.15f, 0.5f, 0.05f}}, {0.09f, 0.08f, 0.05f});
    out.WriteMesh(dir + "Clipping", bit);
    for (int k = 0; k < 5; ++k) {
        Node n = MeshNode("Clipping_" + std::to_string(k + 1), dir + "Clipping", placeholder);
        n.Layer(kEarModelLayer);
        n.Add({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", true}, {"drag", 0.5}});
        clippings.Child(n);
    }
    root.Child(clippings);
    out.WriteJson("Obstacle_Hair_001.prefab.json", root.ToJson());
}

// ---- laser targets: thick scar skin ----

struct ScarLooks {
    std::string skin;
    std::string crust;
};

// One bump of thick skin, flat below, rising along +Y, with a darker crust on top.
Node Target(const ScarLooks& looks, const std::string& name, const std::string& meshDir, int variant,
            float size, int layer, const std::string& type) {
    Node n;
    n.name = name;
    n.Layer(layer);
    n.Add({{"type", "GameObstacleHandler"}, {"SelfType", type}, {"RootTrans", {{"ref", "Look"}}}});
    n.Add({{"type", "SphereCollider"}, {"center", Vec({0, size * 0.25f, 0})}, {"radius", Num(size * 0.55f)}});
    n.Add({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", true}, {"drag", 0.2}});
    Node look = Group("Look");
    look.Layer(layer);
    const std::string v = std::to_string(variant);
    look.Child(MeshNode("Skin", meshDir + "Skin_" + v, looks.skin).Layer(layer).Scale({size, size, size}));
    look.Child(MeshNode("Crust", meshDir + "Crust_" + v, looks.crust).Layer(layer).Scale({size, size, size}));
    n.Child(look);
    return n;
}

void WriteTargetMeshes(ContentOut& out, const std::string& meshDir) {
    for (int v = 0; v < 3; ++v) {
        procedural::BlobParams b;
        b.radius = 0.5f;
        b.subdivisions = 2;
        b.roughness = 0.3f;
        b.frequency = 1.8f;
        b.seed = 1500u + static_cast<unsigned>(v);
        b.scale = {1.2f - 0.15f * static_cast<float>(v), 0.5f, 1.0f + 0.12f * static_cast<float>(v)};
        b.flatBase = true;
        b.baseHeight = 0.3f;
        Mesh skin = procedural::Blob(b);
        procedural::TransformMesh(skin, At({0, 0.1f, 0}));
        out.WriteMesh(meshDir + "Skin_" + std::to_string(v), skin);
        Mesh crust;
        for (int r = 0; r < 2 + v % 2; ++r) {
            const float z = -0.18f + 0.18f * static_cast<float>(r);
            procedural::Append(crust, ToolModels::Rod({{-0.35f, 0.22f, z}, {0, 0.3f, z + 0.04f}, {0.33f, 0.22f, z - 0.03f}},
                                                      {0.06f, 0.09f, 0.05f}));
        }
        out.WriteMesh(meshDir + "Crust_" + std::to_string(v), crust);
    }
}

// Where one target of a model goes: on the surface at `point` (pushed in along `normal` by the
// model's sink), standing along the normal.
struct TargetSpot {
    Vector3 point;
    Vector3 normal;
    int variant = 0;
    float size = 1;
};

// What tells the two target models (canal and outer ear) apart; the rest is built alike.
struct TargetModelKind {
    const char* prefix;  // template names: prefix + "00N"
    int layer;
    const char* type;    // the obstacles' SelfType
    float sink;          // how far each target sits below the surface
    int maxTries;        // proposals per model; 0: one per target of the count
};

// One target model per entry of `counts`: proposals (try, placed so far, the model's draw) are
// asked for until the model has its count or runs out of tries; each spot given becomes
// "Target_N" in order, and the model is written as its own template.
template <class Propose>
void BuildTargetModels(ContentOut& out, const ScarLooks& looks, const TargetModelKind& kind,
                       const std::vector<int>& counts, unsigned seed, unsigned seedStep, Propose&& propose) {
    const std::string meshDir = "_Models/Obstacles/Scar/";
    for (int m = 0; m < static_cast<int>(counts.size()); ++m) {
        Node model = Group(kind.prefix + Pad3(m + 1));
        Draw rnd{seed + static_cast<unsigned>(m) * seedStep};
        const int count = counts[static_cast<size_t>(m)];
        const int maxTries = kind.maxTries > 0 ? kind.maxTries : count;
        int placed = 0;
        for (int tries = 0; placed < count && tries < maxTries; ++tries) {
            TargetSpot spot;
            if (!propose(m, tries, placed, rnd, spot)) continue;
            Node target = Target(looks, "Target_" + std::to_string(++placed), meshDir, spot.variant, spot.size,
                                 kind.layer, kind.type);
            target.At(spot.point - spot.normal * kind.sink).Turn(UpEuler(spot.normal));
            model.Child(target);
        }
        out.WriteJson(model.name + ".prefab.json", model.ToJson());
    }
}

void BuildInEarTargets(ContentOut& out, const EarSurfaces& ear, const ScarLooks& looks) {
    // Each model covers a stretch of the lower wall, where the laser reaches (it keeps below the
    // canal's middle on the screen): its angles from straight down, positive toward +X; the
    // first has fewer, bigger patches. Each patch is tried once.
    const struct {
        float angleFrom, angleTo;
        int count;
        float size;
    } models[] = {{-82, -42, 9, 0.62f}, {-42, 0, 12, 0.45f}, {0, 42, 12, 0.45f}, {42, 82, 12, 0.42f}};
    const TargetModelKind kind{"inthick_ears_", kLaserInLayer, "LaserInEar", 0.04f, 0};
    std::vector<int> counts;
    for (const auto& model : models) counts.push_back(model.count);
    BuildTargetModels(out, looks, kind, counts, 2000u, 97u,
                      [&](int m, int k, int, Draw& rnd, TargetSpot& spot) {
                          const auto& model = models[m];
                          // An even spread along the stretch, jittered.
                          const float t = (static_cast<float>(k) + rnd.Range(0.2f, 0.8f)) / static_cast<float>(model.count);
                          const float angle = model.angleFrom + (model.angleTo - model.angleFrom) * t;
                          const float z = (k % 3 == 0)   ? rnd.Range(-70.0f, -71.5f)
                                          : (k % 3 == 1) ? rnd.Range(-71.5f, -73.2f)
                                                         : rnd.Range(-73.2f, -75.0f);
                          const float r = angle * oto::math::Deg2Rad;
                          EarSurfaces::Hit hit;
                          if (!ear.Canal({3.2f, 64.9f, z}, {std::sin(r), -std::cos(r), 0}, hit)) return false;
                          spot = {hit.point, hit.normal, k % 3, model.size * rnd.Range(0.85f, 1.15f)};
                          return true;
                      });
}

void BuildOuterEarTargets(ContentOut& out, const EarSurfaces& ear, const ScarLooks& looks) {
    // Bands of the outer ear: the upper rim, the middle, the lower part and lobe; spots are drawn
    // in the band until the count is placed, facing the camera and apart from the others.
    const struct {
        float xFrom, xTo, yFrom, yTo;
    } bands[] = {{-6.5f, 5.5f, 67.0f, 75.0f}, {-7.0f, 6.0f, 59.5f, 67.0f}, {-6.0f, 5.5f, 51.5f, 59.5f}};
    const TargetModelKind kind{"thick_ears_", kLaserOutLayer, "LaserOurEar", 0.05f, 400};
    std::vector<Vector3> spots;
    BuildTargetModels(out, looks, kind, {15, 15, 14}, 3000u, 131u,
                      [&](int m, int, int placed, Draw& rnd, TargetSpot& spot) {
                          if (placed == 0) spots.clear();
                          const auto& band = bands[m];
                          const float x = rnd.Range(band.xFrom, band.xTo);
                          const float y = rnd.Range(band.yFrom, band.yTo);
                          EarSurfaces::Hit hit;
                          if (!ear.OuterAt(x, y, hit)) return false;
                          if (hit.normal.z < 0.45f) return false;
                          for (const Vector3& s : spots) {
                              if (glm::length(s - hit.point) < 1.5f) return false;
                          }
                          spots.push_back(hit.point);
                          spot = {hit.point, hit.normal, (placed + 1) % 3, rnd.Range(0.85f, 1.2f)};
                          return true;
                      });
}

}  // namespace

void BuildHairAndScarTargets(ContentOut& out, const EarSurfaces& ear) {
    BuildHair(out);
    // Raised, reddish-purple thick scar skin with pale ridges.
    const ScarLooks looks{WriteLook(out, "Obstacles", "ScarSkinThick", {{0.78f, 0.36f, 0.44f, 1}, "", 0.45f}),
                          WriteLook(out, "Obstacles", "ScarCrust", {{0.98f, 0.80f, 0.78f, 1}, "", 0.25f})};
    WriteTargetMeshes(out, "_Models/Obstacles/Scar/");
    BuildInEarTargets(out, ear, looks);
    BuildOuterEarTargets(out, ear, looks);
}

}  // namespace content
