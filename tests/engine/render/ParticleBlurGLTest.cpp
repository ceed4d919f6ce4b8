// Particles, blend shapes and the camera blur through a real GL context (SDL's offscreen
// driver); skipped where no offscreen context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

constexpr int kSize = 64;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    [[nodiscard]] Color32 At(int x, int y) const { return pixels.at(static_cast<size_t>(y * width + x)); }
    [[nodiscard]] int Red(int x, int y) const { return At(x, y).r; }
};

class ParticleBlurGLTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { s_Window = Window::OpenOffscreen(kSize, kSize); }
    static void TearDownTestSuite() { s_Window.reset(); }

    void SetUp() override {
        if (!s_Window) GTEST_SKIP() << "no offscreen GL context on this machine";
        Time::Reset();
        Random::InitState(5);
        Screen::SetSize(kSize, kSize);
        RenderSettings::Reset();
    }

    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>("Unlit/Color");
        m->color = c;
        return m;
    }

    static Camera* MakeCamera(const Vector3& position, float fov = 90) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::black;
        return cam;
    }

    static Picture Render(Camera* cam) {
        if (!cam->targetTexture) cam->targetTexture = std::make_shared<RenderTexture>(kSize, kSize);
        cam->Render();
        return {kSize, kSize, cam->targetTexture->ReadPixels32()};
    }

    // One still particle of `size` at `at`, in a system that emits nothing by itself.
    ParticleSystem* MakeDot(const Vector3& at, float size, const Color& color) {
        GameObject* go = GameObject::Create("Dot");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 0;
        ps->main.startSize = size;
        ps->main.startColor = color;
        ps->main.startLifetime = 10;
        ps->shape.enabled = false;
        go->SetActive(true);
        ps->Emit(1);
        return ps;
    }

    static inline std::unique_ptr<Window> s_Window;
    World world;
};

TEST_F(ParticleBlurGLTest, AParticleIsASoftDotThatFacesTheCameraFromAnySide) {
    ParticleSystem* ps = MakeDot({0, 0, 0}, 1, Color::white);
    // At distance 1 with 90 degrees the view is 2 units across: the dot spans half the picture.
    Camera* front = MakeCamera({0, 0, -1});
    const Picture p = Render(front);
    EXPECT_GT(p.Red(32, 32), 240) << "full in the middle";
    const int halfway = p.Red(32 + 8, 32);
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 220) << "fading towards the rim";
    EXPECT_EQ(p.At(32 + 17, 32), (Color32{0, 0, 0, 255})) << "nothing past the rim";
    EXPECT_EQ(p.At(2, 2), (Color32{0, 0, 0, 255}));
    // Round: the same at the same distance each way (pixel 23's centre is as far left of the
    // middle as pixel 40's is right of it).
    EXPECT_NEAR(p.Red(31 - 8, 32), halfway, 3);
    EXPECT_NEAR(p.Red(32, 32 + 8), halfway, 3);
    EXPECT_NEAR(p.Red(32, 31 - 8), halfway, 3);

    // Seen from the side, still a full dot (not an edge-on square).
    front->gameObject()->SetActive(false);
    Camera* side = MakeCamera({-1, 0, 0});
    side->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_GT(Render(side).Red(32, 32), 240);

    ps->Clear();
    EXPECT_EQ(Render(side).At(32, 32), (Color32{0, 0, 0, 255}));
}

TEST_F(ParticleBlurGLTest, AdditiveParticlesAddUpAndTheRenderersColourTints) {
    ParticleSystem* a = MakeDot({0, 0, 0}, 1, Color{0.4f, 0, 0, 1});
    ParticleSystem* b = MakeDot({0, 0, 0.1f}, 1, Color{0.4f, 0, 0, 1});
    for (ParticleSystem* ps : {a, b}) {
        ps->GetComponent<ParticleSystemRenderer>()->SetSharedMaterial(
            ParticleSystemRenderer::CreateDefaultMaterial(true));
    }
    Camera* cam = MakeCamera({0, 0, -1});
    EXPECT_NEAR(Render(cam).Red(32, 32), 204, 6) << "two of 0.4 add to 0.8";

    b->gameObject()->SetActive(false);
    a->GetComponent<ParticleSystemRenderer>()->material()->color = Color{0.5f, 1, 1, 1};
    EXPECT_NEAR(Render(cam).Red(32, 32), 51, 4) << "0.4 times the material's 0.5";

    // World.Step moves them on: a burst flying up leaves the middle.
    a->main.startSpeed = 5;
    a->Clear();
    a->Emit(1);
    a->transform()->SetEulerAngles({-90, 0, 0});  // +Z turned to +Y
    world.Step(0.1f);
    const Picture moved = Render(cam);
    EXPECT_LT(moved.Red(32, 32), 10);
}

TEST_F(ParticleBlurGLTest, ASkinnedMeshDrawsItsMorphAnewWhenAWeightChanges) {
    GameObject* go = GameObject::Create("Swelling");
    auto mesh = MeshPrimitives::Quad(4, 4);
    // "Gone" moves the quad far to the right, out of view.
    mesh->blendShapes.push_back({"Gone", std::vector<Vector3>(mesh->vertices.size(), Vector3(10, 0, 0)), {}});
    auto* smr = go->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    smr->SetSharedMaterial(Unlit(Color::red));
    Camera* cam = MakeCamera({0, 0, -1});
    EXPECT_EQ(Render(cam).Red(32, 32), 255);
    smr->SetBlendShapeWeight(0, 100);
    EXPECT_EQ(Render(cam).Red(32, 32), 0);
    smr->SetBlendShapeWeight(0, 15);  // 1.5 right: the left quarter shows the background
    const Picture p = Render(cam);
    EXPECT_EQ(p.Red(8, 32), 0);
    EXPECT_EQ(p.Red(40, 32), 255);
}

// Black on the left, white on the right, the edge down the middle.
void MakeEdge() {
    auto white = std::make_shared<Material>("Unlit/Color");
    GameObject* quad = CreatePrimitive(PrimitiveType::Quad, white);
    quad->transform()->SetPosition({2, 0, 0});
    quad->transform()->SetLocalScale({4, 4, 1});
}

TEST_F(ParticleBlurGLTest, TheBlurSoftensAnEdgeMoreAsItGoesIn) {
    MakeEdge();
    Camera* cam = MakeCamera({0, 0, -1});
    const Picture sharp = Render(cam);
    ASSERT_EQ(sharp.Red(29, 32), 0);
    ASSERT_EQ(sharp.Red(34, 32), 255);

    auto* blur = cam->gameObject()->AddComponent<CameraBlur>();
    blur->maxRadius = 0.15f;
    blur->interpolation = 0;
    EXPECT_EQ(Render(cam).pixels, sharp.pixels) << "at 0 the picture is untouched";

    // The contrast across the edge drops as the blur goes in; far from it nothing changes.
    int lastContrast = 256;
    for (float amount : {0.3f, 0.6f, 1.0f}) {
        blur->interpolation = amount;
        const Picture p = Render(cam);
        const int contrast = p.Red(34, 32) - p.Red(29, 32);
        EXPECT_LT(contrast, lastContrast) << amount;
        EXPECT_GT(p.Red(29, 32), 0) << amount;
        EXPECT_LT(p.Red(34, 32), 255) << amount;
        EXPECT_LE(p.Red(1, 32), 2) << amount;
        EXPECT_GE(p.Red(62, 32), 253) << amount;
        lastContrast = contrast;
    }
    EXPECT_LT(lastContrast, 160);

    // Switched off, the camera draws sharp again.
    blur->SetEnabled(false);
    EXPECT_EQ(Render(cam).pixels, sharp.pixels);
}

TEST_F(ParticleBlurGLTest, ABlurredCameraOnTheScreenBlursWhatIsUnderItWhenItDoesNotClear) {
    MakeEdge();
    Camera* scene = MakeCamera({0, 0, -1});
    scene->depth = 0;
    // A second camera that sees nothing and only clears depth: its blur takes what is there.
    Camera* over = MakeCamera({0, 0, -1});
    over->depth = 1;
    over->cullingMask = 0;
    over->clearFlags = CameraClearFlags::Depth;
    auto* blur = over->gameObject()->AddComponent<CameraBlur>();
    blur->maxRadius = 0.15f;
    blur->interpolation = 1;

    RenderSystem::RenderFrame();
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(shot, nullptr);
    const Picture p{shot->width(), shot->height(), shot->GetPixels32()};
    EXPECT_GT(p.Red(29, 32), 10);
    EXPECT_LT(p.Red(34, 32), 245);
    EXPECT_LE(p.Red(1, 32), 2);
    EXPECT_GE(p.Red(62, 32), 253);

    blur->interpolation = 0;
    RenderSystem::RenderFrame();
    shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(shot->GetPixel32(29, 32).r, 0);
    EXPECT_EQ(shot->GetPixel32(34, 32).r, 255);
}

}  // namespace
}  // namespace oto
