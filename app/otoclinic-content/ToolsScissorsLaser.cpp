#include <string>
#include <vector>

#include "ContentParts.h"
#include "Shapes.h"
#include "ToolArt.h"
#include "Placing.h"
#include "ToolModels.h"
#include "ToolParts.h"
#include "engine/assets/ProceduralMesh.h"

// The scissors and the lasers: each tool's template (handler, skin parent, tip) and three skins.
// The scissors' skins carry the blades' animator ("play" snips once); the lasers' skins carry the
// beam (their first particle system) and the burn effect ("LaserInEar_effect" or
// "LaserOutEar_effect") that the laser moves onto each target it burns.
namespace content {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector3;
namespace procedural = oto::procedural;

Json Key(float t, const Vector3& v) {
    return Json::array({Num(t), Num(v.x), Num(v.y), Num(v.z)});
}

Json EulerCurve(const std::string& path, const std::vector<std::pair<float, Vector3>>& keys) {
    Json k = Json::array();
    for (const auto& [t, v] : keys) k.push_back(Key(t, v));
    return {{"path", path}, {"property", "localEulerAngles"}, {"keys", k}};
}

// ---- scissors ----

// A blade: flat, pointed at -Z, its pivot at the origin.
Mesh Blade(float length, float width, float curve) {
    Mesh m = ToolModels::Rod({{0, 0, 0}, {curve * 0.4f, 0, -length * 0.45f}, {curve, 0, -length}},
                             {width, width * 0.8f, 0.02f});
    procedural::TransformMesh(m, At({0, 0, 0}, {0, 0, 0}, {1, 0.4f, 1}));
    return m;
}

void WriteSnip(ContentOut& out) {
    // The blades open a little, close on the hair and open again.
    const Json snip = {
        {"length", 0.24},
        {"loop", false},
        {"curves", Json::array({EulerCurve("Blades/BladeA", {{0, {0, 9, 0}}, {0.1f, {0, 0.5f, 0}}, {0.24f, {0, 9, 0}}}),
                                EulerCurve("Blades/BladeB", {{0, {0, -9, 0}}, {0.1f, {0, -0.5f, 0}}, {0.24f, {0, -9, 0}}})})}};
    const Json rest = {{"length", 0.1},
                       {"loop", false},
                       {"curves", Json::array({EulerCurve("Blades/BladeA", {{0, {0, 9, 0}}}),
                                               EulerCurve("Blades/BladeB", {{0, {0, -9, 0}}})})}};
    const Json controller = {
        {"layers",
         Json::array({{{"name", "Base Layer"},
                       {"defaultState", "idle"},
                       {"states", Json::array({{{"name", "idle"}, {"clip", rest}},
                                               {{"name", "play"},
                                                {"clip", snip},
                                                {"transitions", Json::array({{{"to", "idle"},
                                                                              {"hasExitTime", true},
                                                                              {"exitTime", 1}}})}}})}}})}};
    out.WriteJson("_Models/Tools/Scissors/Snip.controller.json", controller);
}

void BuildScissors(ContentOut& out) {
    WriteSnip(out);
    const struct {
        const char* id;
        Color blade;
        Color handle;
        float gloss;
        bool trimmer;  // the electric trimmer hums while it works
    } looks[] = {{"001", {0.82f, 0.84f, 0.88f, 1}, {0.80f, 0.82f, 0.86f, 1}, 0.9f, false},
                 {"002", {0.86f, 0.88f, 0.92f, 1}, {1.0f, 0.55f, 0.70f, 1}, 0.85f, false},
                 {"003", {0.92f, 0.80f, 0.45f, 1}, {0.22f, 0.30f, 0.42f, 1}, 0.7f, true}};
    const std::string dir = "_Models/Tools/Scissors/";
    for (const auto& l : looks) {
        const std::string name = std::string("Scissors_") + l.id;
        const std::string bladeMat = WriteLook(out, "Tools", "ScissorsBlade_" + std::string(l.id), {l.blade, "", l.gloss});
        const std::string handleMat =
            WriteLook(out, "Tools", "ScissorsHandle_" + std::string(l.id), {l.handle, "", 0.55f});
        Node skin = Group(name);
        skin.Add({{"type", "Animator"}, {"controller", "_Models/Tools/Scissors/Snip"}});
        Node blades = Group("Blades", {0, 0, 0.9f});
        const float length = l.trimmer ? 1.2f : 1.7f;
        Node a = Drawn(out, dir + "Blade_" + l.id + "_A", Blade(length, 0.22f, 0.06f), bladeMat, "BladeA");
        Node b = Drawn(out, dir + "Blade_" + l.id + "_B", Blade(length, 0.22f, -0.06f), bladeMat, "BladeB");
        a.Turn({0, 9, 0});
        b.Turn({0, -9, 0}).At({0, -0.05f, 0});
        blades.Child(a);
        blades.Child(b);
        blades.Child(Drawn(out, dir + "Screw", procedural::UVSphere(0.11f, 12, 8), handleMat, "Screw")
                         .At({0, 0.05f, 0}));
        skin.Child(blades);
        if (l.trimmer) {
            // The trimmer's body: a round handle with a switch, back out of the canal.
            Mesh body = ToolModels::Rod({{0, -0.05f, 1.0f}, {0, -0.3f, 4}, {0, -0.7f, 9}, {0, -1.1f, 14}},
                                        {0.17f, 0.19f, 0.21f, 0.22f});
            skin.Child(Drawn(out, dir + "TrimmerBody", body, handleMat, "Body"));
            skin.Child(Drawn(out, dir + "TrimmerSwitch", procedural::UVSphere(0.16f, 12, 8), bladeMat, "Switch")
                           .At({0, -0.12f, 3.2f}));
        } else {
            // Two slim shanks back out of the canal to the finger rings behind the camera.
            for (int side : {-1, 1}) {
                const float s = static_cast<float>(side);
                Mesh shank = ToolModels::Rod({{0, 0, 0.9f}, {s * 0.1f, -0.12f, 4}, {s * 0.16f, -0.3f, 9}, {s * 0.3f, -0.4f, 14}},
                                             {0.09f, 0.075f, 0.07f, 0.07f});
                procedural::Append(shank, procedural::Torus(0.6f, 0.1f, 24, 8),
                                   At({s * 0.8f, -0.45f, 14.6f}, {0, 0, 90}));
                skin.Child(Drawn(out, dir + (side < 0 ? "ShankL" : "ShankR"), shank, handleMat,
                                 side < 0 ? "ShankL" : "ShankR"));
            }
        }
        AddLamps(skin, {0, 0.6f, -0.8f}, {0, 0.7f, 2.2f}, Num(4));
        out.WriteJson("_Skins/" + name + ".prefab.json", skin.ToJson());
    }
    // The blades' reach: the hair under the blades, a little way past their points.
    out.WriteJson("Tool_Scissors_001.prefab.json",
                  ToolTemplate("Scissors", "GameToolHandlerScissors",
                               {{"type", "CapsuleCollider"},
                                {"center", Vec({0, 0, 0})},
                                {"radius", 0.35},
                                {"height", 1.2},
                                {"direction", 2},
                                {"isTrigger", true}},
                               {0, 0, -0.5f})
                      .ToJson());
}

// ---- lasers ----

Json AdditiveMaterial(const Color& c) {
    Json m = UnlitMaterial(c);
    m["shader"] = "Particles/Additive";
    return m;
}

// The beam: a thin, bright stream from the emitter along -Z.
Node Beam(const std::string& material, float speed, float size, float length) {
    Node p;
    p.name = "LaserBeam";
    p.Turn({0, 180, 0});
    p.Add({{"type", "ParticleSystem"},
           {"main",
            {{"duration", 1.0},
             {"loop", true},
             {"playOnAwake", false},
             {"startLifetime", Num(length / speed)},
             {"startSpeed", Num(speed)},
             {"startSize", Json::array({Num(size * 0.7f), Num(size)})},
             {"startColor", Col({1, 1, 1, 1})},
             {"gravityModifier", 0},
             {"simulationSpace", "Local"},
             {"maxParticles", 200}}},
           {"emission", {{"enabled", true}, {"rateOverTime", 160}}},
           {"shape", {{"enabled", true}, {"shapeType", "Cone"}, {"angle", 0.6}, {"radius", 0.02}}},
           {"colorOverLifetime",
            {{"enabled", true},
             {"color", Json::array({Json::array({0, Col({1, 1, 1, 1})}), Json::array({0.8, Col({1, 1, 1, 0.9f})}),
                                    Json::array({1, Col({1, 1, 1, 0})})})}}},
           {"useAutoRandomSeed", false},
           {"randomSeed", 23}});
    p.Add({{"type", "ParticleSystemRenderer"}, {"material", material}});
    return p;
}

struct LaserLook {
    const char* id;
    Color body;
    Color trim;
    Color beam;
};

const LaserLook kLaserLooks[] = {{"001", {0.95f, 0.96f, 0.98f, 1}, {0.35f, 0.65f, 0.98f, 1}, {1.0f, 0.25f, 0.2f, 1}},
                                 {"002", {0.16f, 0.17f, 0.2f, 1}, {0.95f, 0.3f, 0.3f, 1}, {0.3f, 1.0f, 0.45f, 1}},
                                 {"003", {0.98f, 0.8f, 0.42f, 1}, {0.55f, 0.3f, 0.85f, 1}, {0.45f, 0.75f, 1.0f, 1}}};

void BuildLaserIn(ContentOut& out) {
    const std::string dir = "_Models/Tools/Laser/";
    for (const LaserLook& l : kLaserLooks) {
        const std::string id = l.id;
        const std::string bodyMat = WriteLook(out, "Tools", "LaserBody_" + id, {l.body, "", 0.7f});
        const std::string trimMat = WriteLook(out, "Tools", "LaserTrim_" + id, {l.trim, "", 0.8f});
        const std::string lensMat =
            WriteLook(out, "Tools", "LaserLens_" + id, {l.beam, "", 0.95f, {l.beam.r * 0.8f, l.beam.g * 0.8f, l.beam.b * 0.8f, 1}});
        const std::string beamMat = "Materials/Tools/LaserBeam_" + id;
        out.WriteJson(beamMat + ".mat.json", AdditiveMaterial(l.beam));
        Node skin = Group("LaserInEar_" + id);
        // A slim probe: the emitter at the origin, aimed down the canal, the fibre back out along
        // the wall under the camera.
        Mesh body = ToolModels::Rod({{0, -0.05f, 0.3f}, {0, -0.3f, 3}, {0, -0.7f, 7}, {0, -1.1f, 12}},
                                    {0.07f, 0.055f, 0.05f, 0.05f});
        skin.Child(Drawn(out, dir + "BodyIn", body, bodyMat, "Body"));
        Mesh sleeve = ToolModels::Rod({{0, -0.02f, 0.2f}, {0, -0.1f, 1.0f}}, {0.1f, 0.075f});
        skin.Child(Drawn(out, dir + "SleeveIn", sleeve, trimMat, "Sleeve"));
        skin.Child(Drawn(out, dir + "LensIn", procedural::UVSphere(0.11f, 14, 10), lensMat, "Lens").At({0, 0, 0.15f}));
        skin.Child(Beam(beamMat, 14, 0.22f, 7));
        Node burn = BurstParticles("LaserInEar_effect", {0, 0, 0}, 14, 1.6f, 0.14f, l.beam, {1, 0.9f, 0.6f, 1},
                                   "Materials/Particles/Sparkle");
        skin.Child(burn);
        AddLamps(skin, {0, 0.7f, -0.6f}, {0, 0.8f, 2.0f}, Num(4));
        out.WriteJson("_Skins/LaserInEar_" + id + ".prefab.json", skin.ToJson());
    }
    // The box swept along the beam starts near the wall under the emitter.
    out.WriteJson("Tool_LaserInEar_001.prefab.json",
                  ToolTemplate("LaserInEar", "GameToolHandlerLaser",
                               {{"type", "SphereCollider"}, {"radius", 0.3}, {"isTrigger", true}}, {0, -1.1f, 0})
                      .ToJson());
}

// How far in front of its plane the outer-ear pen is held.
constexpr float kOuterFront = 6.0f;

void BuildLaserOut(ContentOut& out) {
    const std::string dir = "_Models/Tools/Laser/";
    for (const LaserLook& l : kLaserLooks) {
        const std::string id = l.id;
        const std::string bodyMat = "Materials/Tools/LaserBody_" + id;
        const std::string trimMat = "Materials/Tools/LaserTrim_" + id;
        const std::string lensMat = "Materials/Tools/LaserLens_" + id;
        Node skin = Group("LaserOutEar_" + id);
        // A pen held toward the ear: its tip at the origin, aimed along -Z, the body off to the
        // screen's right and toward the camera.
        const Vector3 away = glm::normalize(Vector3(-0.55f, -0.45f, 0.7f));
        Mesh body = ToolModels::Rod({away * 0.8f, away * 4.0f, away * 9.0f, away * 13.0f}, {0.42f, 0.5f, 0.55f, 0.55f});
        skin.Child(Drawn(out, dir + "BodyOut", body, bodyMat, "Body"));
        Mesh nose = ToolModels::Rod({{0, 0, 0.2f}, away * 1.0f}, {0.22f, 0.42f});
        skin.Child(Drawn(out, dir + "NoseOut", nose, trimMat, "Nose"));
        skin.Child(Drawn(out, dir + "LensOut", procedural::UVSphere(0.3f, 14, 10), lensMat, "Lens")
                       .At({0, 0, 0.1f})
                       );
        skin.Child(Beam("Materials/Tools/LaserBeam_" + id, 20, 0.45f, 6));
        skin.Child(BurstParticles("LaserOutEar_effect", {0, 0, 0}, 18, 3.0f, 0.35f, l.beam, {1, 0.9f, 0.6f, 1},
                                  "Materials/Particles/Sparkle"));
        out.WriteJson("_Skins/LaserOutEar_" + id + ".prefab.json", skin.ToJson());
    }
    // The plane the pen moves in lies inside the outer ear's relief: the pen and the start of
    // its beam are held that far toward the camera, in front of the skin.
    const Vector3 front{0, 0, kOuterFront};
    out.WriteJson("Tool_LaserOutEar_001.prefab.json",
                  ToolTemplate("LaserOutEar", "GameToolHandlerLaser",
                               {{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}}, front, {0, 0, 0}, front)
                      .ToJson());
}

}  // namespace

void BuildScissorsAndLasers(ContentOut& out) {
    BuildScissors(out);
    BuildLaserIn(out);
    BuildLaserOut(out);
}

}  // namespace content
