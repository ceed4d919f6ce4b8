// The level-finished screen's stage: a camera far below the room with its own lights, a
// backdrop of sun rays, the confetti, and what it shows: the plate, the bin and the coin pile.
//
// The stage's first child ("ShowRoot") is where the plate rests, in front of the camera; the
// screen slides the plate in from +X and the bin up from below on the left. The plate's face is
// its +Y (the screen tips it toward the camera), about 7 units across its centre; the bin opens
// at its top, about 6 units up, where the plate's front edge pours into it.
#include <cmath>
#include <vector>

#include "FinishedScreen.h"
#include "Placing.h"
#include "Shapes.h"
#include "TextureArt.h"
#include "engine/assets/ProceduralMesh.h"

namespace content::finished {

namespace {

using oto::Color;
using oto::Mesh;
using oto::Vector2;
using oto::Vector3;
namespace procedural = oto::procedural;

// Far below the room, out of every other camera's reach.
const Vector3 kStageAt{0, -2000, 0};
// The plate rests here in front of the camera (a little above the middle of the screen).
const Vector3 kShowRootAt{0, 1.5f, 44};
constexpr float kStageFov = 62;

Mesh Lathe(std::vector<Vector2> profile, int segments = 64) {
    procedural::LatheParams p;
    p.profile = std::move(profile);
    p.segments = segments;
    p.sharpAngle = 50;
    return procedural::Lathe(p);
}

// Sun rays on a sky-blue ground, a warm glow in the middle.
Picture Rays(int size) {
    Picture pic(size, size, {1, 1, 1, 1});
    const Color centre{1.0f, 0.97f, 0.80f, 1};
    const Color middle{0.55f, 0.83f, 0.98f, 1};
    const Color edge{0.30f, 0.58f, 0.92f, 1};
    constexpr int kRays = 16;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
            Color c = r < 0.35f ? Color::Lerp(centre, middle, r / 0.35f)
                                : Color::Lerp(middle, edge, (r - 0.35f) / 0.75f);
            // Soft-edged wedges, fading out toward the rim.
            const float angle = std::atan2(dy, dx) / (2.0f * 3.14159265f) * kRays;
            const float wedge = std::abs(angle - std::floor(angle) - 0.5f) * 2.0f;
            const float ray =
                std::clamp((wedge - 0.45f) * 8.0f, 0.0f, 1.0f) * std::clamp(1.2f - r, 0.0f, 1.0f);
            c = Color::Lerp(c, Color{1, 1, 1, 1}, 0.22f * ray);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Json CameraJson() {
    return {{"type", "Camera"},
            {"fieldOfView", kStageFov},
            {"nearClipPlane", 1},
            {"farClipPlane", 200},
            {"clearFlags", "SolidColor"},
            {"backgroundColor", Col({0.30f, 0.58f, 0.92f, 1})},
            {"depth", 5},
            {"cullingMask", kStageMask}};
}

Node StageLight(const std::string& name, const Vector3& euler, const Color& color, float intensity) {
    Node n = Group(name, {0, 0, 0}, euler);
    n.Layer(kStageLayer);
    n.Add({{"type", "Light"},
           {"lightType", "Directional"},
           {"color", Col(color)},
           {"intensity", Num(intensity)},
           {"cullingMask", kStageMask}});
    return n;
}

Json Burst(int count, float speedMin, float speedMax, float size, const Color& a, const Color& b, int seed) {
    return {
        {"type", "ParticleSystem"},
        {"main",
         {{"duration", 1.5},
          {"loop", false},
          {"playOnAwake", false},
          {"startLifetime", Json::array({1.4, 2.2})},
          {"startSpeed", Json::array({Num(speedMin), Num(speedMax)})},
          {"startSize", Json::array({Num(size * 0.6f), Num(size)})},
          {"startRotation", Json::array({0, 360})},
          {"startColor", Json::array({Col(a), Col(b)})},
          {"gravityModifier", 1.6},
          {"simulationSpace", "World"},
          {"maxParticles", 160}}},
        {"emission",
         {{"enabled", true},
          {"rateOverTime", 0},
          {"bursts", Json::array({{{"time", 0}, {"count", count}}})}}},
        {"shape", {{"enabled", true}, {"shapeType", "Cone"}, {"angle", 38}, {"radius", 1.5}}},
        {"colorOverLifetime",
         {{"enabled", true},
          {"color", Json::array({Json::array({0, Col({1, 1, 1, 1})}), Json::array({0.8, Col({1, 1, 1, 1})}),
                                 Json::array({1, Col({1, 1, 1, 0})})})}}},
        {"useAutoRandomSeed", false},
        {"randomSeed", seed}};
}

// Confetti and gold sparkles over the plate as the coins come up; the first system plays the others.
Node Confetti() {
    Node p = Group("ShowParticle", kShowRootAt + Vector3(0, 1, -4), {-90, 0, 0});
    p.Layer(kStageLayer);
    p.Add(Burst(70, 16, 26, 1.1f, {1.0f, 0.45f, 0.62f, 1}, {0.45f, 0.75f, 1.0f, 1}, 21));
    p.Add({{"type", "ParticleSystemRenderer"}, {"material", "Materials/Particles/Confetti"}});
    Node gold = Group("GoldSparkle");
    gold.Layer(kStageLayer);
    gold.Add(Burst(50, 12, 22, 0.9f, {1.0f, 0.86f, 0.3f, 1}, {1.0f, 0.96f, 0.6f, 1}, 22));
    gold.Add({{"type", "ParticleSystemRenderer"}, {"material", "Materials/Particles/Sparkle"}});
    p.Child(gold);
    return p;
}

void BuildCamera(ContentOut& out) {
    const Picture rays = Rays(512);
    out.WritePng(std::string(kRaysTexture) + ".png", rays.width, rays.height, rays.pixels);
    Json backdropMat = UnlitMaterial({1, 1, 1, 1}, kRaysTexture);
    out.WriteJson("Materials/Finished/Backdrop.mat.json", backdropMat);

    Node root = Group("GameFinshedShowCamera", kStageAt);
    root.Layer(kStageLayer);
    root.Add(CameraJson());
    Node show = Group("ShowRoot", kShowRootAt);
    show.Layer(kStageLayer);
    root.Child(show);
    // The rays' centre stands behind the plate.
    Node backdrop = Shape("Backdrop", kPlane, "Materials/Finished/Backdrop", kShowRootAt + Vector3(0, 2, 70),
                          {260, 1, 260}, {-90, 0, 0});
    backdrop.Layer(kStageLayer);
    root.Child(backdrop);
    root.Child(StageLight("KeyLight", {42, 24, 0}, {1.0f, 0.97f, 0.90f, 1}, 1.0f));
    root.Child(StageLight("FillLight", {20, -140, 0}, {0.75f, 0.85f, 1.0f, 1}, 0.45f));
    root.Child(Confetti());
    out.WriteJson("GameFinshedShowCamera.prefab.json", root.ToJson());
}

void BuildPlate(ContentOut& out) {
    const std::string porcelain = StageMaterial(out, "Porcelain", {0.97f, 0.98f, 1.0f, 1}, 0.75f);
    const std::string rim = StageMaterial(out, "PlateRim", {0.33f, 0.62f, 0.95f, 1}, 0.7f);
    const std::string gold = StageMaterial(out, "PlateGoldLine", {1.0f, 0.80f, 0.32f, 1}, 0.85f);
    Node plate = Group("plate_001");
    plate.Layer(kStageLayer);
    // Traced underneath outward, up the outside, over the lip and back in across the face.
    plate.Child(StageMesh(out, "Body", "Plate/Body",
                          Lathe({{0, -0.15f},
                                 {4.9f, -0.15f},
                                 {6.6f, 0.1f},
                                 {7.3f, 0.8f},
                                 {7.35f, 1.0f},
                                 {7.05f, 1.02f},
                                 {6.3f, 0.52f},
                                 {5.3f, 0.3f},
                                 {0, 0.3f}}),
                          porcelain));
    plate.Child(
        StageMesh(out, "Rim", "Plate/Rim", procedural::Torus(7.2f, 0.16f, 72, 10), rim).At({0, 1.0f, 0}));
    plate.Child(StageMesh(out, "GoldLine", "Plate/GoldLine", procedural::Torus(5.35f, 0.05f, 72, 6), gold)
                    .At({0, 0.32f, 0}));
    out.WriteJson("Prefabs/plate_001.prefab.json", plate.ToJson());
}

void BuildBin(ContentOut& out) {
    const std::string body = StageMaterial(out, "BinBody", {0.36f, 0.80f, 0.70f, 1}, 0.5f);
    const std::string inside = StageMaterial(out, "BinInside", {0.18f, 0.22f, 0.26f, 1}, 0.2f);
    const std::string band = StageMaterial(out, "BinBand", {0.20f, 0.58f, 0.52f, 1}, 0.55f);
    Node bin = Group("ashcan_01");
    bin.Layer(kStageLayer);
    bin.Child(StageMesh(
        out, "Body", "Ashcan/Body",
        Lathe({{0, 0}, {2.5f, 0}, {2.6f, 0.1f}, {3.1f, 5.9f}, {3.4f, 6.05f}, {3.4f, 6.4f}, {3.0f, 6.4f}}, 48),
        body));
    bin.Child(StageMesh(out, "Inside", "Ashcan/Inside",
                        Lathe({{3.0f, 6.4f}, {2.88f, 6.0f}, {2.38f, 0.45f}, {0, 0.45f}}, 48), inside));
    bin.Child(
        StageMesh(out, "Band", "Ashcan/Band", procedural::Torus(2.84f, 0.13f, 48, 8), band).At({0, 3.2f, 0}));
    // A foot pedal at the front, so it reads as a bin at a glance.
    Mesh pedal = procedural::Box({1.8f, 0.3f, 1.0f});
    bin.Child(StageMesh(out, "Pedal", "Ashcan/Pedal", pedal, band).At({0, 0.3f, -2.85f}).Turn({-12, 0, 0}));
    out.WriteJson("Prefabs/ashcan_01.prefab.json", bin.ToJson());
}

void BuildMoney(ContentOut& out) {
    const std::string gold =
        StageMaterial(out, "Coin", {1.0f, 0.78f, 0.18f, 1}, 0.9f, "", {0.20f, 0.12f, 0.0f, 1});
    const std::string face =
        StageMaterial(out, "CoinFace", {1.0f, 0.88f, 0.40f, 1}, 0.95f, "", {0.22f, 0.15f, 0.02f, 1});
    constexpr float kR = 0.72f;
    constexpr float kH = 0.16f;
    Mesh coins;
    Mesh faces;
    auto coin = [&](const Vector3& at, const Vector3& euler) {
        Mesh c = procedural::Cylinder(kR, kH, 28, true);
        procedural::Append(coins, c, At(at, euler));
        // A raised star-less disc on top: the coin's face, a shade lighter.
        procedural::Append(faces, procedural::Cylinder(kR * 0.72f, kH * 0.3f, 24, true),
                           At(at, euler) * At({0, kH * 0.55f, 0}));
    };
    // Stacks of coins in the middle, loose coins around, a few leaning on the stacks.
    const struct {
        Vector2 at;
        int count;
    } stacks[] = {{{0, 0}, 9},         {{1.35f, 0.5f}, 6}, {{-1.3f, 0.35f}, 7}, {{0.4f, -1.3f}, 5},
                  {{-0.6f, 1.35f}, 4}, {{1.0f, 1.6f}, 3},  {{-1.7f, -1.0f}, 3}};
    for (const auto& s : stacks) {
        for (int i = 0; i < s.count; ++i) {
            const float wobble = std::sin(static_cast<float>(i) * 2.3f + s.at.x) * 0.06f;
            coin({s.at.x + wobble, kH * 0.5f + kH * static_cast<float>(i), s.at.y - wobble},
                 {0, static_cast<float>(i) * 17, 0});
        }
    }
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.52f + 0.3f;
        const float r = 2.4f + 0.35f * std::sin(static_cast<float>(i) * 1.7f);
        coin({std::cos(a) * r, kH * 0.5f, std::sin(a) * r}, {std::sin(a * 3) * 8, a * 40, 0});
    }
    coin({0.95f, 0.75f, -0.35f}, {0, 30, 62});
    coin({-0.85f, 0.7f, -0.55f}, {0, -20, -58});
    coin({0.2f, 0.55f, 1.0f}, {55, 0, 0});
    Node money = Group("money_01");
    money.Layer(kStageLayer);
    money.Child(StageMesh(out, "Coins", "Money/Coins", coins, gold));
    money.Child(StageMesh(out, "Faces", "Money/Faces", faces, face));
    out.WriteJson("Prefabs/money_01.prefab.json", money.ToJson());
}

}  // namespace

void BuildStage(ContentOut& out) {
    BuildCamera(out);
    BuildPlate(out);
    BuildBin(out);
    BuildMoney(out);
}

}  // namespace content::finished
