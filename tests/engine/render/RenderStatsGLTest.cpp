// What a drawn frame asks of the GPU (RenderStats), and the shader's variants against the
// reference shading, through a real offscreen GL context. Skipped when none can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// Draws small scenes and checks either the counters kept for the last frame or the pixels read
// back. The counter tests run whole frames through RenderSystem::RenderFrame and then read
// RenderStats::lastFrame, while the image test renders one camera into a texture twice, once per
// shading mode, and compares the results. All tests share one offscreen window, but each has its
// own World. Render settings and the shading switch are global, so the fixture resets them before
// and after each test.
constexpr int kScreenW = 96;
constexpr int kScreenH = 160;

class RenderStatsGLTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { s_Window = Window::OpenOffscreen(kScreenW, kScreenH); }
    static void TearDownTestSuite() { s_Window.reset(); }

    void SetUp() override {
        // The skip returns from SetUp and keeps the test body from running. TearDown still runs,
        // so it must not need a window.
        if (!s_Window) GTEST_SKIP() << "no offscreen GL context on this machine";
        Time::Reset();
        Screen::SetSize(kScreenW, kScreenH);
        RenderSettings::Reset();
        RenderSystem::SetReferenceShading(false);
    }
    void TearDown() override {
        RenderSettings::Reset();
        RenderSystem::SetReferenceShading(false);
    }

    static Camera* MakeCamera(const Vector3& position, float fov = 60) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        // A plain background gives the pixels no mesh covers the same value in both shading modes.
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color{0.1f, 0.1f, 0.2f, 1};
        return cam;
    }

    // Renders this camera alone, outside RenderFrame. Each call makes a new target, and the camera
    // stays attached to it afterwards.
    static std::vector<Color32> Draw(Camera* cam, int w, int h) {
        cam->targetTexture = std::make_shared<RenderTexture>(w, h);
        cam->Render();
        return cam->targetTexture->ReadPixels32();
    }

    // Null when no context could be made, which is what SetUp tests for.
    static inline std::unique_ptr<Window> s_Window;
    // Built with the fixture before SetUp and destroyed after TearDown, so its objects go while
    // the suite's window still exists.
    World world;
};

TEST_F(RenderStatsGLTest, AFrameCountsItsDrawsTrianglesUploadsTargetsAndPasses) {
    Camera* cam = MakeCamera({0, 0, -3});
    auto plain = std::make_shared<Material>();
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere, plain);
    auto texture = std::make_shared<Texture2D>(16, 8);
    texture->Fill({200, 100, 50, 255});
    auto textured = std::make_shared<Material>("Unlit/Texture");
    textured->mainTexture = texture;
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad, textured);
    quad->transform()->SetPosition({0, 0, 1});
    // The quad is 4 units from the camera, where a 60 degree view spans about 4.6 units, so a
    // scale of 20 reaches well past the edges.
    quad->transform()->SetLocalScale({20, 20, 1});

    RenderSystem::RenderFrame();  // first uploads
    // The second frame is the one measured: by then meshes and texture are on the GPU, and the
    // upload counters can be expected to be zero.
    RenderSystem::RenderFrame();
    RenderFrameStats still = RenderStats::lastFrame();
    EXPECT_EQ(still.drawCalls, 2);
    const int sphereTriangles = static_cast<int>(sphere->GetComponent<MeshFilter>()->sharedMesh()->triangles.size() / 3);
    // The index list holds three entries per triangle, hence the division; the quad adds its two.
    EXPECT_EQ(still.triangles, sphereTriangles + 2);
    EXPECT_EQ(still.textureBytes, 0) << "nothing changed, nothing is uploaded";
    EXPECT_EQ(still.bufferBytes, 0);
    EXPECT_EQ(still.targetSwitches, 0);
    EXPECT_EQ(still.fullScreenPasses, 0);
    EXPECT_EQ(still.coveringMeshes, 1) << "the quad covers the view";
    EXPECT_EQ(still.cameras, 1);

    // Three changed rows of a 16-texel-wide texture: 3 x 16 x 4 bytes, uploaded between frames
    // and counted in the next.
    texture->ApplyRows(2, 5);
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().textureBytes, 3 * 16 * 4);
    // Apply sends the whole texture, 512 bytes, even though no pixel was changed since the last
    // upload.
    texture->Apply();
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().textureBytes, 16 * 8 * 4);

    // A camera drawing into a texture: into it and back to the screen.
    Camera* side = MakeCamera({0, 0, -3});
    side->targetTexture = std::make_shared<RenderTexture>(32, 32);
    RenderSystem::RenderFrame();
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().targetSwitches, 2);
    EXPECT_EQ(RenderStats::lastFrame().cameras, 2);
    // Switched off so that its two target switches and its extra camera stay out of the blur
    // counts below.
    side->gameObject()->SetActive(false);

    // A blurred camera: its capture, the small passes and the lay-over.
    auto* blur = cam->gameObject()->AddComponent<CameraBlur>();
    blur->interpolation = 0.5f;
    RenderSystem::RenderFrame();
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().fullScreenPasses, 4);
    // Only a lower bound, unlike the exact pass count above, so the blur may switch targets more
    // often without failing here.
    EXPECT_GE(RenderStats::lastFrame().targetSwitches, 4);
    // The component stays attached; at zero it must cost no full-screen pass at all.
    blur->interpolation = 0;
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().fullScreenPasses, 0);
}

TEST_F(RenderStatsGLTest, TimedFramesReportTheirCpu) {
    MakeCamera({0, 0, -3});
    CreatePrimitive(PrimitiveType::Sphere, std::make_shared<Material>());
    RenderStats::SetTiming(true);
    RenderSystem::RenderFrame();
    // Timing is switched off before the results are read: the finished frame keeps its measured
    // time, and only the next frame's description drops the cpu part.
    RenderStats::SetTiming(false);
    EXPECT_GT(RenderStats::lastFrame().cpuMicros, 0);
    EXPECT_NE(RenderStats::lastFrame().Describe().find(", cpu "), std::string::npos);
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderStats::lastFrame().Describe().find(", cpu "), std::string::npos);
}

// Every kind of draw the variants cover, drawn fast and with the reference shading: lit per
// vertex (the dense sphere) and per pixel (the coarse quad, a glossy sphere), each light kind,
// highlights, emission, cutouts, untextured and textured, unlit.
TEST_F(RenderStatsGLTest, TheVariantsDrawWhatTheReferenceShadingDraws) {
    Camera* cam = MakeCamera({0, 0, -4}, 50);
    RenderSettings::ambientLight = Color{0.3f, 0.3f, 0.35f, 1};
    auto texture = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Red runs from 60 to 228 and green from 200 down to 60, so both fit in a byte. Alpha
            // is 60 where x + y divides by 3, as at (1, 2), and 255 elsewhere, as at (1, 1).
            texture->SetPixel32(x, y, {static_cast<std::uint8_t>(60 + 24 * x), static_cast<std::uint8_t>(200 - 20 * y), 120,
                                       static_cast<std::uint8_t>((x + y) % 3 == 0 ? 60 : 255)});
        }
    }
    texture->Apply();

    auto skin = std::make_shared<Material>();
    skin->color = Color{0.9f, 0.7f, 0.6f, 1};
    skin->mainTexture = texture;
    skin->glossiness = 0.2f;
    skin->emissionColor = Color{0.05f, 0.02f, 0.02f, 1};
    GameObject* dense = CreatePrimitive(PrimitiveType::Sphere, skin);
    dense->transform()->SetPosition({-0.6f, 0.7f, 0});
    dense->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});

    auto glossy = std::make_shared<Material>();
    glossy->color = Color{0.3f, 0.5f, 0.9f, 1};
    glossy->glossiness = 0.8f;
    GameObject* shiny = CreatePrimitive(PrimitiveType::Sphere, glossy);
    shiny->transform()->SetPosition({0.6f, 0.7f, 0});
    shiny->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});

    auto cut = std::make_shared<Material>();
    cut->mainTexture = texture;
    cut->renderMode = RenderMode::Cutout;
    // The texture's alpha of 60 is about 0.24, below this cutoff, and 255 is 1, above it, so the
    // quad has both holes and solid texels.
    cut->cutoff = 0.5f;
    GameObject* leaf = CreatePrimitive(PrimitiveType::Quad, cut);
    leaf->transform()->SetPosition({0, -0.8f, -0.2f});

    auto wall = std::make_shared<Material>();
    wall->color = Color{0.8f, 0.8f, 0.75f, 1};
    wall->glossiness = 0.1f;
    GameObject* back = CreatePrimitive(PrimitiveType::Quad, wall);
    back->transform()->SetPosition({0, 0, 1});
    back->transform()->SetLocalScale({8, 8, 1});

    auto unlit = std::make_shared<Material>("Unlit/Texture");
    unlit->mainTexture = texture;
    GameObject* sign = CreatePrimitive(PrimitiveType::Quad, unlit);
    sign->transform()->SetPosition({1.1f, -0.8f, -0.2f});
    sign->transform()->SetLocalScale({0.5f, 0.5f, 1});

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({30, -20, 0});
    sun->AddComponent<Light>()->intensity = 0.7f;
    GameObject* bulb = GameObject::Create("Bulb");
    bulb->transform()->SetPosition({1, 1, -1.5f});
    auto* point = bulb->AddComponent<Light>();
    point->type = LightType::Point;
    // The bulb is 2.5 units in front of the wall's plane, so the range takes in part of the wall
    // as well as the spheres.
    point->range = 5;
    point->color = Color{1, 0.8f, 0.6f, 1};
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition({0, 0, -2.5f});
    lamp->transform()->SetEulerAngles({0, 0, 0});
    auto* spot = lamp->AddComponent<Light>();
    spot->type = LightType::Spot;
    // The lamp stands 3.5 units before the wall, well within this range.
    spot->range = 8;
    spot->spotAngle = 40;

    const std::vector<Color32> fast = Draw(cam, 192, 160);
    // The switch is global; TearDown turns it off again even when an assertion below ends the test
    // early.
    RenderSystem::SetReferenceShading(true);
    const std::vector<Color32> slow = Draw(cam, 192, 160);
    // Must stop the test on a mismatch, since the loop indexes both images by the size of the
    // first.
    ASSERT_EQ(fast.size(), slow.size());
    double sum = 0;
    int worst = 0;
    int far = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        // A pixel's difference is that of its worst channel. The bytes are promoted to int before
        // subtracting, so 10 - 14 gives -4 and counts as 4.
        const int d = std::max({std::abs(fast[i].r - slow[i].r), std::abs(fast[i].g - slow[i].g),
                                std::abs(fast[i].b - slow[i].b), std::abs(fast[i].a - slow[i].a)});
        sum += d;
        worst = std::max(worst, d);
        far += d > 16 ? 1 : 0;
    }
    const double mean = sum / static_cast<double>(fast.size());
    EXPECT_LT(mean, 1.5) << "worst " << worst;
    // The images have 30720 pixels, so at most 306 may differ by more than 16. The mean alone
    // could hide a small, badly wrong area.
    EXPECT_LT(far, static_cast<int>(fast.size() / 100)) << "pixels off by more than 16 steps; worst " << worst;
    // Two identical images would pass both limits above, so some difference is required as proof
    // that the switch took effect.
    EXPECT_GT(worst, 0) << "the reference shading was not used";
}

}  // namespace
}  // namespace oto
