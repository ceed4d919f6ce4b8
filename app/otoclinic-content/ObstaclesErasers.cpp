#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "Shapes.h"
#include "TextureArt.h"
#include "ToolArt.h"
#include "engine/assets/EarMesh.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

// What the paint erasers work on: layers painted over the skin, each a piece of the ear's own
// surface lifted a hair off it, with its own texture coordinates across the piece.
//
// - In the canal, "Obstacle_EraseDirty_{n}" (n = 1, 3, 4, 5, the wash spray's bag): one or two
//   stains of dried blood and grime. Each stain's paint model is drawn with two materials: the
//   wound under it (material 0, healed by the ointment) and the crust (material 1, washed off by
//   the spray), so washing reveals the scrapes the ointment then heals.
// - On the outer ear, "Obstacle_EraseScar_{n}" (n = 1 to 3): a scar (material 1 of its paint
//   model, over a faint pink of fresh skin) and around it a raised red swelling, which the ice
//   pad cools down after the scar spray. The swelling is a sibling of the scar, not a child, so a
//   ray through the swelling never counts as a ray on the scar.
//
// The layers sit on the obstacle layer (the erasers' rays look for it); the paint models carry
// mesh colliders of their own mesh, so a hit gives the texture coordinate to erase at.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector2;
using oto::Vector3;
namespace procedural = oto::procedural;

const Vector3 kEarOrigin = procedural::kEarCanalOpening;  // where the ear's meshes stand

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The triangles of `src` (the ear's local space) whose corners all pass `inside`, with texture
// coordinates from `uvOf` and each corner moved `lift` along its normal (toward the viewer).
Mesh CutPatch(const Mesh& src, const std::function<bool(const Vector3&)>& inside,
              const std::function<Vector2(const Vector3&)>& uvOf, const std::function<float(const Vector3&)>& lift) {
    Mesh normals = src;
    if (normals.normals.size() != normals.vertices.size()) normals.RecalculateNormals();
    Mesh m;
    std::map<std::uint32_t, std::uint32_t> remap;
    for (std::size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
        const std::uint32_t a = src.triangles[t], b = src.triangles[t + 1], c = src.triangles[t + 2];
        if (!inside(src.vertices[a]) || !inside(src.vertices[b]) || !inside(src.vertices[c])) continue;
        for (std::uint32_t i : {a, b, c}) {
            auto [it, added] = remap.emplace(i, static_cast<std::uint32_t>(m.vertices.size()));
            if (added) {
                const Vector3 p = src.vertices[i];
                const Vector3 n = glm::normalize(normals.normals[i]);
                m.vertices.push_back(p + n * lift(p));
                m.normals.push_back(n);
                m.uv.push_back(uvOf(p));
            }
            m.triangles.push_back(it->second);
        }
    }
    return m;
}

Vector3 Centre(const Mesh& m) {
    Vector3 sum{0, 0, 0};
    for (const Vector3& v : m.vertices) sum += v;
    return m.vertices.empty() ? sum : sum / static_cast<float>(m.vertices.size());
}

// Moves the mesh so that its centre is its origin; gives where that centre was.
Vector3 Recentre(Mesh& m) {
    const Vector3 c = Centre(m);
    for (Vector3& v : m.vertices) v -= c;
    return c;
}

// ---- pictures ----

// A stain's crust: dried blood and grime in blotches, solid inside an irregular outline that
// fades out well before the picture's border (every dirty texel can be reached by the brush).
Picture CrustPicture(int size, std::uint32_t seed) {
    Picture pic(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float n = oto::Noise::Fractal({u * 5.0f, v * 5.0f, 0.3f}, seed);
            const float d = std::sqrt(u * u + v * v) / 0.44f + 0.12f * n;
            const float alpha = 1.0f - Smooth(0.82f, 1.0f, d);
            const float grain = oto::Noise::Fractal({u * 23.0f, v * 23.0f, 1.7f}, seed + 5) * 0.5f + 0.5f;
            const float yellow = Smooth(0.35f, 0.7f, oto::Noise::Fractal({u * 4.0f, v * 4.0f, 4.1f}, seed + 9) * 0.5f + 0.5f);
            // Dark dried blood, going over to yellowish grime in places, flecked.
            const Color blood{0.42f + 0.12f * grain, 0.13f + 0.06f * grain, 0.08f + 0.04f * grain, 1};
            const Color grime{0.62f + 0.1f * grain, 0.50f + 0.08f * grain, 0.24f, 1};
            Color c = blood * (1 - yellow) + grime * yellow;
            c.a = alpha;
            pic.Set(x, y, c);
        }
    }
    return pic;
}

// The wound under a stain: two or three red scrapes with a pink halo, inside the crust's outline.
Picture WoundPicture(int size, std::uint32_t seed) {
    Picture pic(size, size, {0, 0, 0, 0});
    struct Scrape {
        Vector2 a, b;
        float width;
    };
    std::vector<Scrape> scrapes;
    const int count = 2 + static_cast<int>(seed % 2);
    for (int k = 0; k < count; ++k) {
        const float o = (static_cast<float>(k) - (count - 1) * 0.5f) * 0.14f;
        const float tilt = 0.12f * oto::Noise::Gradient({static_cast<float>(k) * 1.7f, 0.5f, 0.2f}, seed);
        scrapes.push_back({{0.35f, 0.5f + o - tilt}, {0.65f, 0.5f + o + tilt}, 0.06f - 0.01f * static_cast<float>(k)});
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(size)};
            float best = 1e9f;
            for (const Scrape& s : scrapes) {
                const Vector2 ab = s.b - s.a;
                const float t = std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                const float taper = s.width * (0.55f + 0.45f * std::sin(t * 3.14159f));
                best = std::min(best, glm::length(p - (s.a + ab * t)) / taper);
            }
            const float rough = 0.25f * oto::Noise::Fractal({p.x * 30.0f, p.y * 30.0f, 0.9f}, seed + 3);
            const float core = 1.0f - Smooth(0.8f, 1.05f, best + rough);
            const float halo = (1.0f - Smooth(1.0f, 2.6f, best)) * 0.3f;
            const float a = std::max(core, halo);
            if (a <= 0) continue;
            const Color raw{0.86f, 0.12f + 0.1f * (1 - core), 0.14f + 0.1f * (1 - core), a};
            pic.Set(x, y, raw);
        }
    }
    return pic;
}

// A scar: a raised pinkish-brown seam along a gentle curve, with the marks of its stitches.
Picture ScarPicture(int size, std::uint32_t seed) {
    Picture pic(size, size, {0, 0, 0, 0});
    const float bend = 0.08f + 0.05f * static_cast<float>(seed % 3);
    auto seamY = [bend](float x) { return 0.5f + bend * std::sin((x - 0.5f) * 3.0f); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            if (u < 0.12f || u > 0.88f) continue;
            const float along = Smooth(0.12f, 0.22f, u) * (1 - Smooth(0.78f, 0.88f, u));
            const float d = std::abs(v - seamY(u));
            const float width = 0.15f * along + 0.03f;
            const float seam = 1.0f - Smooth(width * 0.7f, width, d);
            // Stitch marks across the seam every so often.
            const float phase = std::fmod(u * 9.0f, 1.0f);
            const float stitch = (std::abs(phase - 0.5f) < 0.07f && d < 0.09f * along) ? 1.0f : 0.0f;
            const float a = std::max(seam, stitch * 0.95f);
            if (a <= 0) continue;
            const float n = oto::Noise::Fractal({u * 18.0f, v * 18.0f, 2.2f}, seed) * 0.5f + 0.5f;
            const Color tissue{0.52f + 0.1f * n, 0.16f + 0.06f * n, 0.26f + 0.06f * n, a};
            const Color thread{0.18f, 0.08f, 0.14f, a};
            pic.Set(x, y, stitch > 0 && seam < 0.5f ? thread : tissue);
        }
    }
    return pic;
}

// Fresh skin around a scar: a faint pink blush, too light ever to count as dirty.
Picture BlushPicture(int size) {
    Picture pic(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float d = std::sqrt(u * u * 1.2f + v * v * 3.0f) / 0.5f;
            pic.Set(x, y, {1.0f, 0.62f, 0.62f, 0.3f * (1 - Smooth(0.4f, 1.0f, d))});
        }
    }
    return pic;
}

// A swelling: red heat, strongest in the middle, melting into the skin at the rim.
Picture HeatPicture(int size, std::uint32_t seed) {
    Picture pic(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float n = oto::Noise::Fractal({u * 7.0f, v * 7.0f, 0.4f}, seed) * 0.5f + 0.5f;
            const float d = std::sqrt(u * u + v * v) / 0.5f;
            const float a = (1 - Smooth(0.3f, 1.0f, d)) * (0.42f + 0.14f * n);
            pic.Set(x, y, {0.95f, 0.30f + 0.1f * n, 0.30f + 0.08f * n, a});
        }
    }
    return pic;
}

// A round brush, fully strong over most of its width and soft at its rim; only its alpha counts.
Picture BrushPicture(int size) {
    Picture pic(size, size, {1, 1, 1, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            pic.Set(x, y, {1, 1, 1, 1 - Smooth(0.6f, 1.0f, std::sqrt(u * u + v * v))});
        }
    }
    return pic;
}

// A transparent look with its dark-level twin.
std::string Layer(ContentOut& out, const std::string& name, const std::string& texture, float gloss) {
    return WriteLook(out, "Obstacles", name, {{1, 1, 1, 1}, texture, gloss, kNoGlow, true});
}

Json LayerHandler(const std::string& kind, const std::string& brush) {
    return {{"type", "GameObstacleHandler"}, {"SelfType", kind}, {"BrushTex", brush}};
}

// The paint model: the patch drawn with its materials and met by rays through its own mesh.
Node PaintModel(ContentOut& out, const std::string& meshPath, const Mesh& mesh, const Json& materials) {
    out.WriteMesh(meshPath, mesh, ContentOut::MeshUse::Collider);
    Node n = Group("PaintModel");
    n.Layer(kObstacleLayer);
    n.Add({{"type", "MeshFilter"}, {"mesh", meshPath}});
    n.Add({{"type", "MeshRenderer"}, {"materials", materials}});
    n.Add({{"type", "MeshCollider"}, {"sharedMesh", meshPath}});
    return n;
}

constexpr const char* kBrush = "Textures/Obstacles/EraserBrush";

// ---- the canal's stains ----

struct StainWindow {
    float fromAngle, toAngle;  // degrees around the canal from straight down, toward +X
    float nearZ, farZ;         // world depth
};

void BuildStains(ContentOut& out) {
    oto::procedural::EarCanalParams params;  // the shape the ear set's canal has
    const Mesh canal = procedural::EarCanalMesh(params);
    const struct {
        int number;
        std::vector<StainWindow> stains;
    } dirts[] = {{1, {{-40, 40, -69.0f, -71.6f}}},
                 {3, {{-46, -4, -69.0f, -71.0f}, {6, 46, -70.2f, -72.6f}}},
                 {4, {{-45, 45, -69.3f, -71.0f}}},
                 {5, {{-30, 30, -68.9f, -70.3f}, {-34, 34, -71.0f, -72.8f}}}};
    int look = 0;
    for (const auto& dirt : dirts) {
        const std::string id = Pad3(dirt.number);
        Node root = Group("Obstacle_EraseDirty_" + id, kEarOrigin);
        int k = 0;
        for (const StainWindow& w : dirt.stains) {
            ++k;
            ++look;
            const std::string part = id + "_" + std::to_string(k);
            const Picture crust = CrustPicture(128, 700u + static_cast<unsigned>(look));
            const Picture wound = WoundPicture(128, 720u + static_cast<unsigned>(look));
            out.WritePng("Textures/Obstacles/Stain_" + part + ".png", crust.width, crust.height, crust.pixels);
            out.WritePng("Textures/Obstacles/Wound_" + part + ".png", wound.width, wound.height, wound.pixels);
            const std::string woundMat = Layer(out, "Wound_" + part, "Textures/Obstacles/Wound_" + part, 0.7f);
            const std::string crustMat = Layer(out, "Stain_" + part, "Textures/Obstacles/Stain_" + part, 0.25f);
            auto angleOf = [](const Vector3& p) { return std::atan2(p.x, -p.y) * oto::math::Rad2Deg; };
            Mesh patch = CutPatch(
                canal,
                [&](const Vector3& p) {
                    const float a = angleOf(p);
                    const float z = p.z + kEarOrigin.z;
                    return a >= w.fromAngle && a <= w.toAngle && z <= w.nearZ && z >= w.farZ;
                },
                [&](const Vector3& p) {
                    return Vector2{(angleOf(p) - w.fromAngle) / (w.toAngle - w.fromAngle),
                                   (w.nearZ - (p.z + kEarOrigin.z)) / (w.nearZ - w.farZ)};
                },
                [](const Vector3&) { return 0.03f; });
            if (patch.triangles.empty()) continue;
            // The stain stands where its patch is (tools and hints order stains by place).
            // It keeps its own look in dark levels too (NuvTag): its paint copies must not be
            // swapped for the level's light after they were made.
            const Vector3 centre = Recentre(patch);
            Node stain = Group("Stain_" + std::to_string(k), centre);
            stain.Add(LayerHandler("EraseDirty", kBrush));
            stain.components.back()["SkinPovitTrans"] = {{"ref", "Stain_" + std::to_string(k) + "/Pivot"}};
            stain.Add({{"type", "NuvTag"}});
            stain.Child(Group("Pivot"));
            Node model = PaintModel(out, "_Models/Obstacles/Stain/Stain_" + part, patch,
                                    Json::array({woundMat, crustMat}));
            model.Add(LayerHandler("EraseHurt", kBrush));
            model.components.back()["SkinPovitTrans"] = {{"ref", "Stain_" + std::to_string(k) + "/Pivot"}};
            model.Add({{"type", "NuvTag"}});
            stain.Child(model);
            root.Child(stain);
        }
        out.WriteJson(root.name + ".prefab.json", root.ToJson());
    }
}

// ---- the outer ear's scars and swellings ----

void BuildScars(ContentOut& out, const EarSurfaces& ear) {
    const Mesh outer = procedural::EarOuterMesh(procedural::EarOuterParams{});
    const Picture blush = BlushPicture(64);
    out.WritePng("Textures/Obstacles/ScarBlush.png", blush.width, blush.height, blush.pixels);
    const std::string blushMat = Layer(out, "ScarBlush", "Textures/Obstacles/ScarBlush", 0.2f);
    // Scar centres (world x, y), their half sizes and tilt, on broad parts of the ear the
    // spray reaches: the flat above the bowl, the antihelix, the lobe.
    const struct {
        float x, y, halfW, halfH, tilt;
    } scars[] = {{-3.6f, 60.2f, 2.1f, 1.0f, -20}, {1.6f, 70.4f, 2.0f, 0.95f, 15}, {-0.6f, 56.4f, 1.8f, 0.9f, 5}};
    for (int i = 0; i < 3; ++i) {
        const auto& s = scars[i];
        const std::string id = Pad3(i + 1);
        const float c = std::cos(s.tilt * oto::math::Deg2Rad), sn = std::sin(s.tilt * oto::math::Deg2Rad);
        // Window coordinates in [-1, 1] across the scar's own axes.
        auto local = [&](const Vector3& p, float grow) {
            const float dx = p.x + kEarOrigin.x - s.x, dy = p.y + kEarOrigin.y - s.y;
            return Vector2{(dx * c + dy * sn) / (s.halfW * grow), (-dx * sn + dy * c) / (s.halfH * grow)};
        };
        // Only the skin the camera sees first at that point (not the back of a fold).
        auto front = [&](const Vector3& p) {
            EarSurfaces::Hit hit;
            if (!ear.OuterAt(p.x + kEarOrigin.x, p.y + kEarOrigin.y, hit)) return false;
            return std::abs(hit.point.z - (p.z + kEarOrigin.z)) < 0.35f;
        };
        const Picture scarPic = ScarPicture(128, 800u + static_cast<unsigned>(i));
        out.WritePng("Textures/Obstacles/Scar_" + id + ".png", scarPic.width, scarPic.height, scarPic.pixels);
        const std::string scarMat = Layer(out, "Scar_" + id, "Textures/Obstacles/Scar_" + id, 0.5f);
        Mesh scar = CutPatch(
            outer,
            [&](const Vector3& p) {
                const Vector2 q = local(p, 1.0f);
                return std::abs(q.x) <= 1 && std::abs(q.y) <= 1 && front(p);
            },
            [&](const Vector3& p) {
                const Vector2 q = local(p, 1.0f);
                return Vector2{q.x * 0.5f + 0.5f, q.y * 0.5f + 0.5f};
            },
            [](const Vector3&) { return 0.05f; });
        // The swelling: a dome over and around the scar, a little wider than it.
        const Picture heat = HeatPicture(64, 830u + static_cast<unsigned>(i));
        out.WritePng("Textures/Obstacles/ScarSwelling_" + id + ".png", heat.width, heat.height, heat.pixels);
        const std::string heatMat =
            WriteLook(out, "Obstacles", "ScarSwelling_" + id,
                      {{1, 1, 1, 1}, "Textures/Obstacles/ScarSwelling_" + id, 0.55f, {0.05f, 0.01f, 0.01f, 1}, true});
        const float grow = 1.45f;
        Mesh dome = CutPatch(
            outer,
            [&](const Vector3& p) {
                const Vector2 q = local(p, grow);
                return q.x * q.x + q.y * q.y <= 1.0f && front(p);
            },
            [&](const Vector3& p) {
                const Vector2 q = local(p, grow);
                return Vector2{q.x * 0.5f + 0.5f, q.y * 0.5f + 0.5f};
            },
            [&](const Vector3& p) {
                const Vector2 q = local(p, grow);
                const float r2 = std::min(1.0f, q.x * q.x + q.y * q.y);
                return 0.1f + 0.42f * (1 - r2) * (1 - r2);
            });

        Node root = Group("Obstacle_EraseScar_" + id, kEarOrigin);
        const Vector3 scarCentre = Recentre(scar);
        const Vector3 domeCentre = Recentre(dome);
        Node model = PaintModel(out, "_Models/Obstacles/Scar/Scar_" + id, scar, Json::array({blushMat, scarMat}));
        model.name = "Scar";
        model.At(scarCentre);
        model.Add(LayerHandler("EraseScar", kBrush));
        model.components.back()["SkinPovitTrans"] = {{"ref", "Scar/Pivot"}};
        model.Child(Group("Pivot"));
        root.Child(model);

        out.WriteMesh("_Models/Obstacles/Scar/Swelling_" + id, dome, ContentOut::MeshUse::Collider);
        Node swelling = Group("Swelling", domeCentre);
        swelling.Layer(kObstacleLayer);
        swelling.Add({{"type", "MeshFilter"}, {"mesh", "_Models/Obstacles/Scar/Swelling_" + id}});
        swelling.Add({{"type", "MeshRenderer"}, {"material", heatMat}});
        swelling.Add({{"type", "MeshCollider"}, {"sharedMesh", "_Models/Obstacles/Scar/Swelling_" + id}});
        swelling.Add({{"type", "GameObstacleHandler"}, {"SelfType", "EraseSwelling"}, {"SkinPovitTrans", {{"ref", "Swelling/Pivot"}}}});
        swelling.Child(Group("Pivot"));
        root.Child(swelling);
        out.WriteJson(root.name + ".prefab.json", root.ToJson());
    }
}

}  // namespace

void BuildEraserObstacles(ContentOut& out) {
    const Picture brush = BrushPicture(40);
    out.WritePng(std::string(kBrush) + ".png", brush.width, brush.height, brush.pixels);
    BuildStains(out);
    const EarSurfaces ear;
    BuildScars(out, ear);
}

}  // namespace content
