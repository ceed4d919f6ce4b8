#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ContentParts.h"
#include "NeedleArt.h"
#include "Shapes.h"
#include "TextureArt.h"
#include "ToolArt.h"
#include "engine/assets/ProceduralMesh.h"

// What the needles work on: pimple groups on the outer ear and the sites they rotate through,
// and the pimples inside the canal with the sites the syringe's level draws from.
//
// A pimple is one morphing dome: blend shape 0 bursts it into a small crater, blend shape 1
// swells it into a ripe, pointed head. Its texture runs from the skin's own colour at the rim
// through the redness around it to the head at the top, so swelling stretches the head.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;

// The outer ear's skin under its light, for the rim of a pimple to melt into.
const Color kOuterSkin{0.95f, 0.75f, 0.67f, 1};
const Color kCanalSkin{0.92f, 0.62f, 0.56f, 1};
// The deepest the outer ear's skin goes where the pimple needle reaches it.
constexpr float kDeepestSkin = -61.2f;
// The nearest: the needle's point stays in front of it.
constexpr float kShallowestSkin = -58.2f;

// Rim (v 0) to top (v 1): skin, redness, the head.
Picture PimpleTexture(const Color& skin, const Color& red, const Color& head, float headFrom) {
    Picture pic(4, 64, skin);
    for (int y = 0; y < 64; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / 64.0f;
        const float toRed = std::clamp(v / 0.35f, 0.0f, 1.0f);
        Color c = Color::Lerp(skin, red, toRed * toRed * (3 - 2 * toRed));
        const float toHead = std::clamp((v - headFrom) / (1.0f - headFrom), 0.0f, 1.0f);
        c = Color::Lerp(c, head, std::sqrt(toHead));
        for (int x = 0; x < 4; ++x) pic.Set(x, y, c);
    }
    return pic;
}

Json PimpleNode(const std::string& name, const std::string& mesh, const std::string& material,
                const Vector3& at, const Node& pus) {
    Node n = Group(name, at);
    n.Layer(kEarModelLayer);
    n.Add({{"type", "SkinnedMeshRenderer"}, {"mesh", mesh}, {"material", material}});
    n.Child(pus);
    return n.ToJson();
}

// ---- the outer ear ----

void BuildOuterPimples(ContentOut& out, const EarSurfaces& ear) {
    const std::string dir = "_Models/Obstacles/Pimple/";
    const Picture ripe = PimpleTexture(kOuterSkin, {0.93f, 0.42f, 0.38f, 1}, {1.0f, 0.95f, 0.72f, 1}, 0.78f);
    out.WritePng("Textures/Obstacles/Pimple.png", ripe.width, ripe.height, ripe.pixels);
    const Picture burst = PimpleTexture(kOuterSkin, {0.86f, 0.3f, 0.28f, 1}, {0.62f, 0.1f, 0.1f, 1}, 0.6f);
    out.WritePng("Textures/Obstacles/PimpleBurst.png", burst.width, burst.height, burst.pixels);
    const Picture small = PimpleTexture(kOuterSkin, {0.9f, 0.5f, 0.45f, 1}, {0.8f, 0.34f, 0.3f, 1}, 0.75f);
    out.WritePng("Textures/Obstacles/PimpleSmallBurst.png", small.width, small.height, small.pixels);
    const std::string ripeMat =
        WriteLook(out, "Obstacles", "Pimple", {{1, 1, 1, 1}, "Textures/Obstacles/Pimple", 0.55f});
    // The first pimple of a group opens wide; the satellites only go red.
    const std::string burstMat =
        WriteLook(out, "Obstacles", "PimpleBurst", {{1, 1, 1, 1}, "Textures/Obstacles/PimpleBurst", 0.7f});
    const std::string smallMat = WriteLook(out, "Obstacles", "PimpleSmallBurst",
                                           {{1, 1, 1, 1}, "Textures/Obstacles/PimpleSmallBurst", 0.4f});
    Json pusMat = UnlitMaterial({1, 1, 1, 1});
    pusMat["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Obstacles/PimplePus.mat.json", pusMat);

    // The first pimple of a group is the big one; the satellites are smaller.
    for (const auto& [name, radius, height] :
         {std::tuple{"Dome", 0.75f, 0.42f}, {"DomeSmall", 0.45f, 0.28f}}) {
        const Mesh dome = NeedleArt::PimpleDome(radius, height, 22, 14);
        out.WriteMesh(dir + name, dome);
    }

    Node root;
    root.name = "Obstacle_Pimple_001";
    root.Layer(kObstacleLayer);
    root.Add({{"type", "GameObstacleHandler"},
              {"SelfType", "Pimple"},
              {"RootTrans", {{"ref", "RootTrans"}}},
              {"ChangeToMat", smallMat},
              {"ChangeToMat2", burstMat}});
    // The needle finds a group by a ray from the camera: the collider covers the satellites.
    root.Add({{"type", "SphereCollider"}, {"center", Vec({0, 0.3f, 0})}, {"radius", 1.75}});
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kEarModelLayer);
    for (int k = 0; k < 3; ++k) {
        const Node pus =
            BurstParticles("Pus", {0, 0.35f, 0}, k == 0 ? 22 : 10, 2.2f, 0.16f, {1.0f, 0.97f, 0.8f, 1},
                           {0.98f, 0.86f, 0.5f, 1}, "Materials/Obstacles/PimplePus");
        rootTrans.ChildJson(PimpleNode("Pimple_" + std::to_string(k + 1),
                                       dir + (k == 0 ? "Dome" : "DomeSmall"), ripeMat, {0, 0, 0}, pus));
    }
    root.Child(rootTrans);
    out.WriteJson("Obstacle_Pimple_001.prefab.json", root.ToJson());

    // The sites: flat spots of the skin that face the camera, no nearer than the needle's
    // point reaches, spread over the ear so that levels look different. A group sits at its
    // site's depth.
    std::vector<Vector3> candidates;
    // Not under the HUD at the top of the screen.
    for (float y = 48.0f; y <= 72.0f; y += 0.5f) {
        for (float x = -10.0f; x <= 10.0f; x += 0.5f) {
            EarSurfaces::Hit hit;
            if (!ear.OuterAt(x, y, hit)) continue;
            if (hit.point.z > kShallowestSkin || hit.point.z < kDeepestSkin || hit.normal.z < 0.85f) continue;
            // The whole group must lie on skin about that deep.
            bool flat = true;
            for (const auto& d : {std::pair{1.1f, 0.0f}, {-1.1f, 0.0f}, {0.0f, 1.1f}, {0.0f, -1.1f}}) {
                EarSurfaces::Hit near;
                if (!ear.OuterAt(x + d.first, y + d.second, near) ||
                    std::abs(near.point.z - hit.point.z) > 0.5f) {
                    flat = false;
                    break;
                }
            }
            if (flat) candidates.push_back(hit.point);
        }
    }
    // Farthest-point picks from the lowest spot.
    std::vector<Vector3> sites;
    if (!candidates.empty()) {
        sites.push_back(*std::min_element(candidates.begin(), candidates.end(),
                                          [](const Vector3& a, const Vector3& b) { return a.y < b.y; }));
    }
    while (sites.size() < 8 && sites.size() < candidates.size()) {
        float best = -1;
        Vector3 pick{0, 0, 0};
        for (const Vector3& c : candidates) {
            float nearest = 1e9f;
            for (const Vector3& s : sites) nearest = std::min(nearest, glm::length(c - s));
            if (nearest > best) {
                best = nearest;
                pick = c;
            }
        }
        if (best < 3.4f) break;
        sites.push_back(pick);
    }
    std::sort(sites.begin(), sites.end(), [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
    Node set = Group("Obstacle_Pimple_Pos_Parent");
    for (size_t i = 0; i < sites.size(); ++i)
        set.Child(Group("PimplePos_" + std::to_string(i + 1), sites[i] - Vector3{0, 0, 0.04f}));
    out.WriteJson("Obstacle_Pimple_Pos_Parent.prefab.json", set.ToJson());
}

// ---- the canal ----

void BuildCanalPimples(ContentOut& out, const EarSurfaces& ear) {
    const std::string dir = "_Models/Obstacles/PimpleInEar/";
    const Picture tex = PimpleTexture(kCanalSkin, {0.9f, 0.36f, 0.34f, 1}, {1.0f, 0.93f, 0.66f, 1}, 0.72f);
    out.WritePng("Textures/Obstacles/PimpleInEar.png", tex.width, tex.height, tex.pixels);
    const std::string mat =
        WriteLook(out, "Obstacles", "PimpleInEar",
                  {{1, 1, 1, 1}, "Textures/Obstacles/PimpleInEar", 0.6f, {0.05f, 0.01f, 0.01f, 1}});
    Mesh dome = NeedleArt::PimpleDome(0.36f, 0.3f, 18, 12);
    dome.blendShapes.clear();

    Node root;
    root.name = "Obstacle_PimpleInEar_001";
    root.Layer(kObstacleLayer);
    root.Add({{"type", "GameObstacleHandler"},
              {"SelfType", "PimpleInEar"},
              {"RootTrans", {{"ref", "RootTrans"}}}});
    root.Add({{"type", "SphereCollider"}, {"center", Vec({0, 0.15f, 0})}, {"radius", 0.45}});
    Node rootTrans = Group("RootTrans");
    rootTrans.Layer(kEarModelLayer);
    rootTrans.Child(Drawn(out, dir + "Dome", dome, mat, "Pimple"));
    // Where the hint marker points: the pimple's head.
    rootTrans.Child(Group("HeadPoint", {0, 0.35f, 0}));
    root.Child(rootTrans);
    out.WriteJson("Obstacle_PimpleInEar_001.prefab.json", root.ToJson());

    // Sites above the floor where the syringe reaches. The level puts the group at its depth
    // (-74 to -76.5) and drops each pimple straight down onto the wall within 0.25 across and
    // 0.5 along the canal of its site. The syringe may not climb above the screen height of a
    // point near the entrance, so a site counts only where every such pimple lies below that
    // height as the canal camera sees it.
    const Vector3 eye{3.28f, 65.26f, -66.24f};
    const oto::Quaternion look = oto::math::Euler({6.71f, -179.864f, 1.856f});
    const Vector3 forward = oto::math::Forward(look);
    const Vector3 up = oto::math::Up(look);
    auto height = [&](const Vector3& p) { return glm::dot(p - eye, up) / glm::dot(p - eye, forward); };
    const float ceiling = height({3.320737f, 64.3131f, -71.72209f}) - 0.012f;
    std::vector<Vector3> reachable;
    for (float dz = 1.6f; dz >= -1.6f; dz -= 0.2f) {
        for (float x = 2.5f; x <= 4.1f; x += 0.1f) {
            bool ok = true;
            for (float depth : {-74.0f, -76.5f}) {
                for (const auto& [jx, jz] :
                     {std::pair{-0.25f, -0.5f}, {0.25f, -0.5f}, {-0.25f, 0.5f}, {0.25f, 0.5f}}) {
                    EarSurfaces::Hit hit;
                    if (!ear.Canal({x + jx, 64.6f, depth + dz + jz}, {0, -1, 0}, hit) ||
                        height(hit.point) > ceiling)
                        ok = false;
                }
            }
            if (ok) reachable.emplace_back(x, 64.6f, dz);
        }
    }
    // Six of them, spread out (farthest first, from the one nearest the entrance).
    std::vector<Vector3> chosen;
    if (!reachable.empty()) chosen.push_back(reachable.front());
    while (chosen.size() < 6 && chosen.size() < reachable.size()) {
        float best = -1;
        Vector3 pick{0, 0, 0};
        for (const Vector3& c : reachable) {
            float nearest = 1e9f;
            for (const Vector3& k : chosen) nearest = std::min(nearest, glm::length(c - k));
            if (nearest > best) {
                best = nearest;
                pick = c;
            }
        }
        if (best < 0.45f) break;
        chosen.push_back(pick);
    }
    Node group = Group("Obstacle_Parent_PimpleIn_001");
    for (size_t k = 0; k < chosen.size(); ++k)
        group.Child(Group("PimpleInPos_" + std::to_string(k + 1), chosen[k]));
    out.WriteJson(group.name + ".prefab.json", group.ToJson());
}

}  // namespace

void BuildNeedleObstacles(ContentOut& out, const EarSurfaces& ear) {
    BuildOuterPimples(out, ear);
    BuildCanalPimples(out, ear);
}

}  // namespace content
