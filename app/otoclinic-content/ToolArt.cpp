/*
 * Writes the materials, meshes and nodes that tool and obstacle art share, and answers ray casts
 * against the ear. WriteLook sends one SurfaceLook through LookJson twice, the second time altered
 * for dark levels. EarSurfaces builds its meshes and hierarchies once; its queries all end in
 * Cast, which takes a world-space ray into mesh space and gives the hit back in world space.
 */
#include "ToolArt.h"

#include <algorithm>

#include "engine/assets/EarMesh.h"
#include "engine/assets/Mesh.h"
#include "engine/physics/TriangleBVH.h"

namespace content {

namespace {

Json LookJson(const SurfaceLook& look) {
    Json m;
    m["shader"] = look.transparent ? "Transparent/Diffuse" : "Standard";
    m["color"] = Col(look.color);
    if (!look.texture.empty()) {
        m["mainTexture"] = look.texture;
        if (look.tiling != oto::Vector2(1, 1))
            m["mainTextureScale"] = Json::array({Num(look.tiling.x), Num(look.tiling.y)});
    }
    m["glossiness"] = Num(look.gloss);
    // The comparison includes alpha, so no glow means opaque black; a black with alpha 0 would
    // still be written.
    if (look.emission != oto::Color(0, 0, 0, 1)) m["emissionColor"] = Col(look.emission);
    if (look.doubleSided) m["doubleSided"] = true;
    return m;
}

}  // namespace

std::string WriteLook(ContentOut& out, const std::string& folder, const std::string& name,
                      const SurfaceLook& look) {
    // The dark twin's path below leaves the folder out, so two looks of the same name in different
    // folders would share one twin. Names must therefore be unique across folders.
    const std::string path = (folder == "_ForLight" ? "_ForLight/" : "Materials/" + folder + "/") + name;
    out.WriteJson(path + ".mat.json", LookJson(look));
    // In the head lamp's cone: a little darker and wetter, with a faint glow of its own so that
    // the thing stays readable against the dim canal.
    SurfaceLook dark = look;
    dark.color = {look.color.r * 0.86f, look.color.g * 0.84f, look.color.b * 0.84f, look.color.a};
    // The cap keeps glossy looks short of a full mirror: 0.9 becomes 0.95, not 1.02.
    dark.gloss = std::min(0.95f, look.gloss + 0.12f);
    // The glow is added to any the look already has. Plain white without emission gets 0.06, 0.05,
    // 0.05.
    dark.emission = {look.color.r * 0.06f + look.emission.r, look.color.g * 0.05f + look.emission.g,
                     look.color.b * 0.05f + look.emission.b, 1};
    out.WriteJson("_ForLight/" + name + "_dark.mat.json", LookJson(dark));
    return path;
}

// The whole burst leaves at time 0, as the steady rate is zero. Speed and size are the upper ends
// of ranges that start at half: a speed of 2 gives 1 to 2. A count above 60 runs into
// maxParticles, and the fixed seed keeps the random choices repeatable.
Node BurstParticles(const std::string& name, const oto::Vector3& at, int count, float speed, float size,
                    const oto::Color& a, const oto::Color& b, const std::string& material) {
    Node p;
    p.name = name;
    p.At(at).Turn({-90, 0, 0});
    p.Add(
        {{"type", "ParticleSystem"},
         {"main",
          {{"duration", 0.5},
           {"loop", false},
           {"playOnAwake", false},
           {"startLifetime", Json::array({0.35, 0.7})},
           {"startSpeed", Json::array({Num(speed * 0.5f), Num(speed)})},
           {"startSize", Json::array({Num(size * 0.5f), Num(size)})},
           {"startColor", Json::array({Col(a), Col(b)})},
           {"gravityModifier", 0.4},
           {"simulationSpace", "World"},
           {"maxParticles", 60}}},
         {"emission",
          {{"enabled", true},
           {"rateOverTime", 0},
           {"bursts", Json::array({{{"time", 0}, {"count", count}}})}}},
         {"shape", {{"enabled", true}, {"shapeType", "Cone"}, {"angle", 40}, {"radius", 0.15}}},
         {"colorOverLifetime",
          {{"enabled", true},
           {"color", Json::array({Json::array({0, Col({1, 1, 1, 1})}), Json::array({0.7, Col({1, 1, 1, 1})}),
                                  Json::array({1, Col({1, 1, 1, 0})})})}}},
         {"useAutoRandomSeed", false},
         {"randomSeed", 11}});
    p.Add({{"type", "ParticleSystemRenderer"}, {"material", material}});
    return p;
}

std::string Pad3(int n) {
    std::string s = std::to_string(n);
    // The min stops the unsigned subtraction from wrapping for numbers over three digits, so 1234
    // stays as it is.
    return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
}

Node Drawn(ContentOut& out, const std::string& meshPath, const oto::Mesh& mesh, const std::string& material,
           const std::string& name) {
    out.WriteMesh(meshPath, mesh);
    Node n = MeshNode(name, meshPath, material);
    n.Layer(kEarModelLayer);
    return n;
}

oto::Vector3 UpEuler(const oto::Vector3& up) {
    // The vector may have any length except zero, which cannot be normalized.
    return oto::math::EulerAngles(oto::math::FromToRotation(oto::math::kUp, glm::normalize(up)));
}

// Members are initialised in the order the header declares them, so the meshes must stay declared
// ahead of the hierarchies built from them. Destruction runs in reverse and releases the
// hierarchies first.
EarSurfaces::EarSurfaces()
    : m_CanalMesh(std::make_unique<oto::Mesh>(oto::procedural::EarCanalMesh())),
      m_OuterMesh(std::make_unique<oto::Mesh>(oto::procedural::EarOuterMesh())),
      m_Canal(std::make_unique<oto::TriangleBVH>(*m_CanalMesh)),
      m_Outer(std::make_unique<oto::TriangleBVH>(*m_OuterMesh)) {}

// Defined here, where the types are complete; the header only forward-declares what the pointers
// own.
EarSurfaces::~EarSurfaces() = default;

namespace {

bool Cast(const oto::TriangleBVH& bvh, const oto::Vector3& origin, const oto::Vector3& direction,
          EarSurfaces::Hit& hit) {
    // The meshes have the canal's opening as their origin. The shift is a pure translation, so
    // direction and distance hold in both spaces and h.t can be applied to the world origin. A
    // miss within 200 units leaves hit untouched.
    const oto::Vector3 local = origin - oto::procedural::kEarCanalOpening;
    const oto::Vector3 dir = glm::normalize(direction);
    oto::TriangleBVH::Hit h;
    if (!bvh.Raycast(local, dir, 200.0f, true, h)) return false;
    hit.point = origin + dir * h.t;
    // The hierarchy's own triangle order: find the hit one by its index.
    for (int i = 0; i < bvh.triangleCount(); ++i) {
        // h.triangle counts in the mesh's order while FaceNormal takes the hierarchy's, hence the
        // search. If no index matches, the normal falls back to pointing back along the ray.
        if (bvh.OriginalIndex(i) != h.triangle) continue;
        oto::Vector3 n = glm::normalize(bvh.FaceNormal(i));
        if (glm::dot(n, dir) > 0) n = -n;
        hit.normal = n;
        return true;
    }
    hit.normal = -dir;
    return true;
}

}  // namespace

bool EarSurfaces::Canal(const oto::Vector3& origin, const oto::Vector3& direction, Hit& hit) const {
    return Cast(*m_Canal, origin, direction, hit);
}

bool EarSurfaces::Outer(const oto::Vector3& origin, const oto::Vector3& direction, Hit& hit) const {
    return Cast(*m_Outer, origin, direction, hit);
}

bool EarSurfaces::OuterAt(float x, float y, Hit& hit) const {
    // The ray starts at z = -30 and runs toward lower z, so anything in front of that plane is not
    // found.
    return Outer({x, y, -30.0f}, {0, 0, -1}, hit);
}

}  // namespace content
