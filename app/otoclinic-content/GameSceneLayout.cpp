#include <fstream>
#include <set>
#include <string>

#include "ContentParts.h"
#include "Shapes.h"
#include "engine/assets/EarMesh.h"
#include "engine/core/Debug.h"

namespace content {

namespace {

using oto::Color;
using oto::Vector3;

// Every light but the ear set's: the room's lights leave the ear models (layer 4) to the ear's
// own light set-ups, so a dark level is dark on the ear.
constexpr int kAllButEarModels = ~(1 << 4);
// What the ear's own lights reach: the ear models, the swab head, obstacles and laser targets.
constexpr int kEarThings = (1 << 4) | (1 << 5) | (1 << 8) | (1 << 11) | (1 << 12);

Json CameraComponent(float fov, const Color& background, int cullingMask, float depth, const char* clear) {
    return {{"type", "Camera"},      {"fieldOfView", Num(fov)}, {"nearClipPlane", 0.3},
            {"farClipPlane", 400},   {"clearFlags", clear},     {"backgroundColor", Col(background)},
            {"depth", Num(depth)},   {"cullingMask", cullingMask}};
}

Json LightComponent(const char* type, const Color& color, float intensity, int mask, float range = 10,
                    float spotAngle = 30) {
    Json l = {{"type", "Light"}, {"lightType", type}, {"color", Col(color)}, {"intensity", Num(intensity)}};
    if (std::string(type) != "Directional") {
        l["range"] = Num(range);
        if (std::string(type) == "Spot") l["spotAngle"] = Num(spotAngle);
    }
    l["cullingMask"] = mask;
    return l;
}

Node Particles(const std::string& name, const Vector3& at, int burst, float speedMin, float speedMax, float size,
               const Color& a, const Color& b, const std::string& material) {
    Node p = Group(name, at, {-90, 0, 0});
    Json system = {
        {"type", "ParticleSystem"},
        {"main",
         {{"duration", 1.5},
          {"loop", false},
          {"playOnAwake", false},
          {"startLifetime", Json::array({1.2, 2.0})},
          {"startSpeed", Json::array({Num(speedMin), Num(speedMax)})},
          {"startSize", Json::array({Num(size * 0.6f), Num(size)})},
          {"startRotation", Json::array({0, 360})},
          {"startColor", Json::array({Col(a), Col(b)})},
          {"gravityModifier", 0.6},
          {"simulationSpace", "World"},
          {"maxParticles", 200}}},
        {"emission", {{"enabled", true}, {"rateOverTime", 0}, {"bursts", Json::array({{{"time", 0}, {"count", burst}}})}}},
        {"shape", {{"enabled", true}, {"shapeType", "Cone"}, {"angle", 35}, {"radius", 0.4}}},
        {"colorOverLifetime",
         {{"enabled", true},
          {"color", Json::array({Json::array({0, Col({1, 1, 1, 1})}), Json::array({0.75, Col({1, 1, 1, 1})}),
                                 Json::array({1, Col({1, 1, 1, 0})})})}}},
        {"useAutoRandomSeed", false},
        {"randomSeed", 7}};
    p.Add(system);
    p.Add({{"type", "ParticleSystemRenderer"}, {"material", material}});
    return p;
}

Node CameraRig() {
    // The rig turns about the room's centre in the decoration scene, so it stands under a root
    // at the origin; every pose is the rig's position under that root.
    Node rotate = Group("CamRotateRoot");
    Node rig = Group("CameraRoot", {0, 9.5f, 42.6f});
    Node cam = Group("Main Camera", {0, 0, 0}, {2.851f, 180, 0});
    cam.tag = "MainCamera";
    cam.Add(CameraComponent(35, {0.93f, 0.90f, 0.85f, 1}, -1, 0, "SolidColor"));
    // The blur transition; off (interpolation 0) until the game runs it.
    cam.Add({{"type", "CameraBlur"}, {"interpolation", 0}});
    cam.Add({{"type", "GameCameraTransitionTool"}, {"BlurEffect", {{"ref", "CamRotateRoot/CameraRoot/Main Camera"}}}});
    cam.Child(Particles("FinishParticle", {0, -3.5f, 9}, 90, 7, 12, 0.35f, {1.0f, 0.82f, 0.25f, 1},
                        {1.0f, 0.45f, 0.62f, 1}, "Materials/Particles/Confetti"));
    cam.Child(Particles("ToolCompleteParticle", {0, -1.5f, 8}, 40, 4, 7, 0.25f, {0.55f, 0.95f, 0.75f, 1},
                        {1.0f, 1.0f, 0.7f, 1}, "Materials/Particles/Sparkle"));
    rig.Child(cam);
    Node shot = Group("ScreenShotCam", {0, 0, 0}, {2.851f, 180, 0});
    shot.active = false;
    shot.Add(CameraComponent(35, {0.93f, 0.90f, 0.85f, 1}, -1, -1, "SolidColor"));
    rig.Child(shot);
    rotate.Child(rig);
    return rotate;
}

Node UiCamera() {
    // Draws the UI layer over the game camera; it stands away from the room and sees nothing else.
    Node ui = Group("UICamera", {0, -500, 0});
    Json c = CameraComponent(60, {0, 0, 0, 0}, 1 << 5, 10, "Depth");
    c["orthographic"] = true;
    c["orthographicSize"] = 6.83;
    ui.Add(c);
    return ui;
}

Node RoomLights() {
    Node lights = Group("RoomLights");
    // Warm sun through the window from the upper left of the start view, and a soft fill from
    // the camera's side.
    Node sun = Group("Directional Light", {0, 30, 20}, {42, 160, 0});
    sun.Add(LightComponent("Directional", {1.0f, 0.93f, 0.82f, 1}, 1.05f, kAllButEarModels));
    lights.Child(sun);
    Node fill = Group("FillLight", {-6, 18, 30});
    fill.Add(LightComponent("Point", {1.0f, 0.88f, 0.76f, 1}, 0.9f, kAllButEarModels, 70));
    lights.Child(fill);
    return lights;
}

Node EarLights(bool dark) {
    const Vector3 opening = oto::procedural::kEarCanalOpening;
    if (!dark) {
        Node n = Group("LightInEarNormal");
        // Mostly from the camera's side, so the canal's far end catches it and its walls stay even.
        Node key = Group("EarKeyLight", {0, 80, -10}, {12, 196, 0});
        key.Add(LightComponent("Directional", {1.0f, 0.93f, 0.85f, 1}, 0.75f, kEarThings));
        n.Child(key);
        Node fill = Group("EarFillLight", {-14, 82, -22});
        fill.Add(LightComponent("Point", {1.0f, 0.9f, 0.82f, 1}, 0.8f, kEarThings, 90));
        n.Child(fill);
        // A lamp just ahead of the in-canal camera that follows the wall into the depth.
        Node lamp = Group("EarCanalLamp", {3.3f, 65.4f, -68.0f});
        lamp.Add(LightComponent("Point", {1.0f, 0.92f, 0.86f, 1}, 1.0f, kEarThings, 20));
        n.Child(lamp);
        return n;
    }
    Node n = Group("LightInEarDark");
    n.active = false;
    // The doctor's head lamp: light from the viewer that fades with depth, and a cone down the
    // canal; a faint glow from the room keeps the outline readable.
    Node glow = Group("EarDimLight", {0, 80, -10}, {12, 196, 0});
    glow.Add(LightComponent("Directional", {0.85f, 0.80f, 0.78f, 1}, 0.25f, kEarThings));
    n.Child(glow);
    Node lamp = Group("EarHeadLamp", {0.5f, 65.5f, -20});
    lamp.Add(LightComponent("Point", {1.0f, 0.95f, 0.85f, 1}, 1.1f, kEarThings, 60));
    n.Child(lamp);
    Node canal = Group("EarCanalHeadLamp", opening + Vector3(0.1f, 0.3f, 2.5f), {0, 180, 0});
    canal.Add(LightComponent("Spot", {1.0f, 0.93f, 0.82f, 1}, 1.5f, kEarThings, 24, 70));
    n.Child(canal);
    return n;
}

Json PrefabNode(const std::string& name, const std::string& prefab, const Vector3& at, bool active) {
    Json j;
    j["prefab"] = prefab;
    j["name"] = name;
    if (!active) j["active"] = false;
    j["transform"] = {{"localPosition", Vec(at)}};
    return j;
}

void WriteParticleMaterials(ContentOut& out) {
    Json confetti = UnlitMaterial({1, 1, 1, 1});
    confetti["shader"] = "Unlit/Transparent";
    out.WriteJson("Materials/Particles/Confetti.mat.json", confetti);
    Json sparkle = UnlitMaterial({1, 1, 1, 1});
    sparkle["shader"] = "Particles/Additive";
    out.WriteJson("Materials/Particles/Sparkle.mat.json", sparkle);
}

}  // namespace

void BuildGameScene(ContentOut& out) {
    WriteParticleMaterials(out);
    const Vector3 opening = oto::procedural::kEarCanalOpening;
    std::vector<Json> mine;
    mine.push_back(CameraRig().ToJson());
    mine.push_back(UiCamera().ToJson());
    mine.push_back(RoomLights().ToJson());
    mine.push_back(EarLights(true).ToJson());
    mine.push_back(EarLights(false).ToJson());
    mine.push_back(PrefabNode("Office", kOfficePrefab, {0, 0, 0}, true));
    mine.push_back(PrefabNode("EarOutMode", "Prefabs/EarOutMode", opening, true));
    mine.push_back(PrefabNode("EarInModel", "Prefabs/EarInModel", opening, false));
    mine.push_back(Group("ObstaclesParentOutEar").ToJson());
    Json inEar = Group("ObstaclesParentInEar").ToJson();
    inEar["active"] = false;
    mine.push_back(inEar);
    mine.push_back(Group("ToolsParent").ToJson());

    // Objects that others put into the scene stay, in their order, before the layout.
    out.PutSceneRoots(kGameScene, "GameScene", std::move(mine), false);
}

}  // namespace content
