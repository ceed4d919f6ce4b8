#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ContentParts.h"
#include "TextureArt.h"
#include "Shapes.h"
#include "engine/assets/EarMesh.h"
#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace {

Json LitMaterial(const std::string& texture, const oto::Color& color, float gloss) {
    Json m;
    m["shader"] = "Standard";
    m["color"] = Col(color);
    if (!texture.empty()) m["mainTexture"] = texture;
    m["glossiness"] = Num(gloss);
    return m;
}

Node MeshWithCollider(const std::string& name, const std::string& mesh, const std::string& material, int layer) {
    Node n = MeshNode(name, mesh, material);
    n.Layer(layer);
    n.Add({{"type", "MeshCollider"}, {"sharedMesh", mesh}});
    return n;
}

// The outer boundary of the ear's surface (where its skirt meets the side of the head), as a
// loop of points in the XY plane: the longest loop of edges that only one triangle uses.
std::vector<oto::Vector2> OuterOutline(const oto::Mesh& mesh) {
    // Weld by position first: seams duplicate vertices.
    std::map<std::pair<long, long>, std::uint32_t> byPlace;
    std::vector<std::uint32_t> id(mesh.vertices.size());
    std::vector<oto::Vector2> place;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const auto key = std::make_pair(std::lround(mesh.vertices[i].x * 1000.0f), std::lround(mesh.vertices[i].y * 1000.0f) * 7 +
                                                                                       std::lround(mesh.vertices[i].z * 1000.0f) * 1000003);
        auto [it, added] = byPlace.try_emplace(key, static_cast<std::uint32_t>(place.size()));
        if (added) place.emplace_back(mesh.vertices[i].x, mesh.vertices[i].y);
        id[i] = it->second;
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = id[mesh.triangles[t + k]];
            const std::uint32_t b = id[mesh.triangles[t + (k + 1) % 3]];
            if (a == b) continue;
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    std::map<std::uint32_t, std::vector<std::uint32_t>> next;
    for (const auto& [e, count] : edges) {
        if (count != 1) continue;
        next[e.first].push_back(e.second);
        next[e.second].push_back(e.first);
    }
    std::vector<oto::Vector2> best;
    std::map<std::uint32_t, bool> seen;
    for (const auto& [start, unused] : next) {
        if (seen[start]) continue;
        std::vector<oto::Vector2> loop;
        std::uint32_t prev = start;
        std::uint32_t cur = start;
        while (!seen[cur]) {
            seen[cur] = true;
            loop.push_back(place[cur]);
            std::uint32_t go = cur;
            for (std::uint32_t n : next[cur]) {
                if (n != prev && !seen[n]) {
                    go = n;
                    break;
                }
            }
            if (go == cur) break;
            prev = cur;
            cur = go;
        }
        if (loop.size() > best.size()) best = std::move(loop);
    }
    return best;
}

// A flat sheet in the plane z facing the close-up camera (+Z): the points with their
// triangles, u toward -X and v up at `unitsPerTexture` units per texture.
oto::Mesh FlatSheet(const std::string& name, const std::vector<oto::Vector2>& points,
                    std::vector<std::uint32_t> tris, float z, float unitsPerTexture) {
    oto::Mesh m;
    m.name = name;
    for (const oto::Vector2& p : points) {
        m.vertices.emplace_back(p.x, p.y, z);
        m.normals.emplace_back(0, 0, 1);
        m.uv.emplace_back(-p.x / unitsPerTexture, p.y / unitsPerTexture);
    }
    m.triangles = std::move(tris);
    // Face +Z: the outward normal of (a, b, c) is cross(b - a, c - a).
    if (!m.triangles.empty()) {
        const oto::Vector3 n = glm::cross(m.vertices[m.triangles[1]] - m.vertices[m.triangles[0]],
                                          m.vertices[m.triangles[2]] - m.vertices[m.triangles[0]]);
        if (n.z < 0) {
            for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
        }
    }
    return m;
}

// The side of the head around the ear: a flat skin sheet with the ear's outline cut out, and
// the hair above it; both face the close-up camera.
oto::Mesh HeadSide(const std::vector<oto::Vector2>& hole, float z) {
    const std::vector<oto::Vector2> outline{{-60, -70}, {60, -70}, {60, 70}, {-60, 70}};
    std::vector<oto::Vector2> points = outline;
    points.insert(points.end(), hole.begin(), hole.end());
    // The same projection as the ear's: 40 units per texture.
    return FlatSheet("HeadSide", points, oto::procedural::Triangulate(outline, {hole}), z, 40.0f);
}

// Hair from the top of the view down to a wavy hairline above the ear, with a sideburn toward
// the face (+X).
oto::Mesh Hair(float z) {
    std::vector<oto::Vector2> outline;
    outline.emplace_back(-60, 70);
    outline.emplace_back(60, 70);
    outline.emplace_back(60, -6);
    // Sideburn down the face side, then the hairline back over the ear.
    outline.emplace_back(15, -6);
    outline.emplace_back(12.5f, 4);
    for (int i = 0; i <= 24; ++i) {
        const float x = 12.0f - static_cast<float>(i) * 3.0f;
        const float y = 20.5f + 1.2f * std::sin(static_cast<float>(i) * 1.3f) + 0.04f * (12.0f - x);
        outline.emplace_back(x, y);
    }
    outline.emplace_back(-60, 24);
    return FlatSheet("Hair", outline, oto::procedural::Triangulate(outline), z, 12.0f);
}

}  // namespace

void BuildEarSet(ContentOut& out) {
    oto::procedural::EarOuterParams outerParams;
    outerParams.skin = {0.98f, 0.82f, 0.74f, 1};
    outerParams.fold = {0.88f, 0.62f, 0.58f, 1};
    const oto::Mesh outer = oto::procedural::EarOuterMesh(outerParams);
    oto::procedural::EarCanalParams canalParams;
    canalParams.wall = {0.96f, 0.74f, 0.68f, 1};
    canalParams.deep = {0.86f, 0.58f, 0.54f, 1};
    const oto::Mesh canal = oto::procedural::EarCanalMesh(canalParams);
    out.WriteMesh(kEarOuterMesh, outer, ContentOut::MeshUse::Collider);
    out.WriteMesh(kEarCanalMesh, canal, ContentOut::MeshUse::Collider);

    // The vertex shading (folds darker, ridges lighter) lives in the textures, which are the
    // paint masks' canvas too: the loaded meshes carry no colours.
    const Picture outerSkin = TextureArt::BakeVertexColors(outer, 512, {0.98f, 0.82f, 0.74f, 1}, 0.05f, 11);
    out.WritePng("Textures/Ear/EarOuterSkin.png", outerSkin.width, outerSkin.height, outerSkin.pixels);
    const Picture canalWall = TextureArt::BakeVertexColors(canal, 512, {0.96f, 0.74f, 0.68f, 1}, 0.07f, 12);
    out.WritePng("Textures/Ear/EarCanalWall.png", canalWall.width, canalWall.height, canalWall.pixels);

    Json outerMaterial = LitMaterial("Textures/Ear/EarOuterSkin", {1, 0.97f, 0.95f, 1}, 0.15f);
    // A little warmth of its own, as light through thin skin.
    outerMaterial["emissionColor"] = Col({0.07f, 0.035f, 0.03f, 1});
    out.WriteJson(std::string(kEarOuterMaterial) + ".mat.json", outerMaterial);
    // Normal light: warm and moist; dark light: the canal in the lamp's cone, deeper and wetter.
    out.WriteJson("_ForLight/EarCanal_normal.mat.json",
                  LitMaterial("Textures/Ear/EarCanalWall", {1, 0.95f, 0.93f, 1}, 0.45f));
    out.WriteJson("_ForLight/EarCanal_dark.mat.json",
                  LitMaterial("Textures/Ear/EarCanalWall", {0.82f, 0.66f, 0.64f, 1}, 0.6f));

    // The outer ear: drawn and hit on the model layer; its surface again on the outer-ear layer
    // for the tools that work on it.
    Node ear = MeshWithCollider("EarOutMode", kEarOuterMesh, kEarOuterMaterial, 4);
    Node surface;
    surface.name = "EarOutSurface";
    surface.Layer(11);
    surface.Add({{"type", "MeshCollider"}, {"sharedMesh", kEarOuterMesh}});
    ear.Child(surface);
    // The skin around the ear lies where its skirt ends (z 0.5 locally).
    const std::vector<oto::Vector2> outline = OuterOutline(outer);
    out.WriteMesh("_Models/Ear/HeadSide", HeadSide(outline, 0.5f));
    out.WriteMesh("_Models/Ear/HeadHair", Hair(0.9f));
    const Picture skin = TextureArt::SkinNoise(256, 0.10f, 13);
    out.WritePng("Textures/Skin/SkinNoise.png", skin.width, skin.height, skin.pixels);
    const Picture hair = TextureArt::WoodGrain(256, {0.42f, 0.30f, 0.22f, 1}, {0.20f, 0.13f, 0.09f, 1}, 14);
    out.WritePng("Textures/Skin/HairStrands.png", hair.width, hair.height, hair.pixels);
    Json headSkin = LitMaterial("Textures/Skin/SkinNoise", {0.98f, 0.82f, 0.74f, 1}, 0.12f);
    headSkin["emissionColor"] = Col({0.07f, 0.035f, 0.03f, 1});
    out.WriteJson("Materials/EarHeadSkin.mat.json", headSkin);
    out.WriteJson("Materials/EarHeadHair.mat.json", LitMaterial("Textures/Skin/HairStrands", {1, 1, 1, 1}, 0.35f));
    out.WriteJson("Materials/EarCanalShadow.mat.json", UnlitMaterial({0.22f, 0.07f, 0.06f, 1}));
    Node head = MeshNode("HeadSide", "_Models/Ear/HeadSide", "Materials/EarHeadSkin");
    head.Layer(4);
    ear.Child(head);
    Node hairNode = MeshNode("HeadHair", "_Models/Ear/HeadHair", "Materials/EarHeadHair");
    hairNode.Layer(4);
    ear.Child(hairNode);
    // Seen through the opening from outside, the canal is a dark hole.
    Node shadow = Shape("CanalShadow", kCylinder, "Materials/EarCanalShadow", {0, 0, -0.15f}, {4.0f, 0.05f, 4.0f}, {90, 0, 0});
    shadow.Layer(4);
    ear.Child(shadow);
    out.WriteJson("Prefabs/EarOutMode.prefab.json", ear.ToJson());

    Node canalNode = MeshWithCollider("EarInModel", kEarCanalMesh, kEarCanalMaterial, 4);
    out.WriteJson("Prefabs/EarInModel.prefab.json", canalNode.ToJson());
}

}  // namespace content
