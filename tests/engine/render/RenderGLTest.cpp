// Drawing through a real GL context: SDL's offscreen driver (EGL on Mesa's llvmpipe where there is
// no display). Skipped when no offscreen context can be made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// Draws small scenes in an offscreen window and checks the pixels that come back. A test puts
// cameras, quads and lights into the fixture's world and then takes one of two paths: Render sends
// one camera to a new render texture, while RenderFrame or world.Step draws to the screen, which
// ScreenPicture reads. world.Step is used for drawing only between RenderSystem::Attach and
// Detach. The window is shared by the whole suite; the world is new for each test, and the render
// settings are reset around each one.
constexpr int kScreenW = 72;
constexpr int kScreenH = 128;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Alpha counts like the other channels, and the tolerance is inclusive: with the default of 1, 127
// passes for 128 and 126 does not. This is for values such as 0.5 * 255 = 127.5, which may land on
// either neighbour.
testing::AssertionResult Close(Color32 actual, Color32 expected, int tolerance = 1) {
    const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (!off(actual.r, expected.r) && !off(actual.g, expected.g) && !off(actual.b, expected.b) &&
        !off(actual.a, expected.a)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
           << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
           << int(expected.a) << ")";
}

// Rec. 709 weights applied straight to the stored bytes. They add up to 1, so white gives 255 and
// the thresholds in the tests are on a scale of 0 to 255. Alpha plays no part.
float Luminance(Color32 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Pixels lie row by row with row 0 at the bottom. The bounds check covers only the combined index,
// so callers must keep x below width: x = width would read the first pixel of the row above. An
// empty picture throws on any read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    [[nodiscard]] Color32 At(int x, int y) const { return pixels.at(static_cast<size_t>(y * width + x)); }
    // Takes a point from WorldToScreenPoint and drops the fraction, so (31.7, 8.2) reads pixel
    // (31, 8); z is ignored.
    [[nodiscard]] Color32 At(const Vector3& screen) const {
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

class RenderGLTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { s_Window = Window::OpenOffscreen(kScreenW, kScreenH); }
    static void TearDownTestSuite() { s_Window.reset(); }

    void SetUp() override {
        // The skip returns from SetUp and keeps the test body from running, so the bodies may take
        // a window for granted.
        if (!s_Window) GTEST_SKIP() << "no offscreen GL context on this machine";
        Time::Reset();
        Screen::SetSize(kScreenW, kScreenH);
        RenderSettings::Reset();
    }
    // gtest calls this after a skipped SetUp too, so it has to work without a window.
    void TearDown() override { RenderSettings::Reset(); }

    // No light enters into these materials, which is what lets tests compare pixels with the
    // colour given here. Each call makes a new material, so changing one quad's colour leaves the
    // others alone.
    static std::shared_ptr<Material> Unlit(const Color& c, RenderMode mode = RenderMode::Opaque) {
        auto m = std::make_shared<Material>("Unlit/Color");
        m->color = c;
        m->renderMode = mode;
        return m;
    }

    // The camera is not turned, so it looks along +Z. With the default 90 degrees a square picture
    // shows 2d units at distance d: 2 units for a camera at z = -1 and a quad at z = 0. The solid
    // clear gives pixels that nothing covers a known colour.
    Camera* MakeCamera(const Vector3& position, const Color& background = Color::black, float fov = 90) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // The primitive is one unit wide, so size is the edge length in world units and position is
    // the centre. It shows its face to a camera on its -Z side.
    GameObject* MakeQuad(const std::shared_ptr<Material>& m, const Vector3& position, float size,
                         int layer = 0) {
        GameObject* go = CreatePrimitive(PrimitiveType::Quad, m);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale({size, size, 1});
        go->SetLayer(layer);
        return go;
    }

    // Draws one camera into a fresh render texture and reads it back. The texture stays the
    // camera's target, so that its screen points refer to the picture.
    static Picture Render(Camera* cam, int w, int h) {
        // A new texture for each call means that no pixel of an earlier draw can pass for a new
        // one.
        cam->targetTexture = std::make_shared<RenderTexture>(w, h);
        cam->Render();
        return {w, h, cam->targetTexture->ReadPixels32()};
    }

    // A failed capture gives a picture of size 0 x 0, which fails a size check, or throws at the
    // first At.
    static Picture ScreenPicture() {
        auto shot = ScreenCapture::CaptureScreenshotAsTexture();
        if (!shot) return {};
        return {shot->width(), shot->height(), shot->GetPixels32()};
    }

    static inline std::unique_ptr<Window> s_Window;
    World world;
};

TEST_F(RenderGLTest, AnUnlitQuadFillingTheViewReadsBackExactly) {
    Camera* cam = MakeCamera({0, 0, -1});
    GameObject* quad = MakeQuad(Unlit(Color::red), {0, 0, 0}, 10);

    // Has to come before the first call of Render, which gives the camera a render texture as its
    // target in place of the screen.
    RenderSystem::RenderFrame();
    const Picture screen = ScreenPicture();
    ASSERT_EQ(screen.width, kScreenW);
    ASSERT_EQ(screen.height, kScreenH);
    // ASSERT stops at the first wrong pixel; EXPECT could report all 72 * 128 = 9216 of them.
    for (const Color32& p : screen.pixels) ASSERT_EQ(p, kRed);
    EXPECT_EQ(RenderSystem::lastFrameStats().drawCalls, 1);

    for (const Color32& p : Render(cam, 32, 16).pixels) ASSERT_EQ(p, kRed);

    // A mirroring scale turns the winding around; the quad still faces the camera.
    quad->transform()->SetLocalScale({-10, 10, 1});
    for (const Color32& p : Render(cam, 8, 8).pixels) ASSERT_EQ(p, kRed);
    // Seen from behind, a single-sided quad is not drawn.
    quad->transform()->SetEulerAngles({0, 180, 0});
    for (const Color32& p : Render(cam, 8, 8).pixels) ASSERT_EQ(p, kBlack);
}

TEST_F(RenderGLTest, ALitSphereIsBrightestFacingTheLightAndDarkerWithTheLightOff) {
    // At distance 3 a 30 degree view is 2 * 3 * tan 15 = 1.6 units across, so the sphere of
    // diameter 1 leaves the corners to the background.
    Camera* cam = MakeCamera({0, 0, -3}, Color{0, 0, 0.5f, 1}, 30);
    auto grey = std::make_shared<Material>();
    grey->color = Color{0.8f, 0.8f, 0.8f, 1};
    CreatePrimitive(PrimitiveType::Sphere, grey);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({0, 0, 0});  // shines along +Z, onto the side the camera sees
    auto* light = sun->AddComponent<Light>();

    const Picture lit = Render(cam, 64, 64);
    const Color32 centre = lit.At(32, 32);
    // 70 degrees round from the middle: the light falls at cos 70 = 0.34.
    const float a = 70 * math::Deg2Rad;
    // The point must be on the part of the sphere the camera can see. From distance 3 a radius of
    // 0.5 shows up to acos(0.5 / 3), about 80 degrees from the middle, so 70 is still in view.
    const Color32 rim = lit.At(cam->WorldToScreenPoint({0.5f * std::sin(a), 0, -0.5f * std::cos(a)}));
    EXPECT_GT(Luminance(centre), Luminance(rim) + 40)
        << "centre " << Luminance(centre) << " rim " << Luminance(rim);
    EXPECT_GT(Luminance(centre), 180);
    EXPECT_EQ(lit.At(0, 0), (Color32{0, 0, 128, 255})) << "the background keeps the clear colour";

    light->SetEnabled(false);
    const Picture dark = Render(cam, 64, 64);
    EXPECT_LT(Luminance(dark.At(32, 32)), Luminance(centre) - 80);
    EXPECT_GT(Luminance(dark.At(32, 32)), 20) << "ambient light still shows the sphere";
}

TEST_F(RenderGLTest, MeshesDrawAnewWhenChangedAndBrokenOnesAreSkipped) {
    Camera* cam = MakeCamera({0, 0, -1});
    GameObject* quad = MakeQuad(Unlit(Color::red), {0, 0, 0}, 1);
    std::shared_ptr<Mesh> mesh = quad->GetComponent<MeshFilter>()->mesh();
    EXPECT_EQ(Render(cam, 8, 8).At(4, 4), kRed);

    // Shrunk to a corner: the middle shows the background once the change is marked.
    for (Vector3& v : mesh->vertices) v = v * 0.1f + Vector3(0.5f, 0.5f, 0);
    // The quad now spans 0.45 to 0.55 both ways. Eight pixels over 2 units are 0.25 wide each, so
    // the centre of pixel 4 is at 0.125, well outside it.
    mesh->MarkModified();
    EXPECT_EQ(Render(cam, 8, 8).At(4, 4), kBlack);

    // Created before the broken mesh is drawn so that it catches the message, and kept over both
    // draws so that the count can show a repeat.
    LogCapture log;
    // Three indices are added to keep the list in whole triangles, which leaves 99 as the only
    // thing wrong. The message is expected without a call of MarkModified.
    mesh->triangles.push_back(99);
    mesh->triangles.push_back(0);
    mesh->triangles.push_back(1);
    EXPECT_EQ(Render(cam, 8, 8).At(7, 7), kBlack);
    EXPECT_TRUE(log.Contains("cannot be drawn: index 99 is out of range"));
    Render(cam, 8, 8);
    EXPECT_EQ(log.Count("cannot be drawn"), 1) << "logged once per change";

    // A mesh without normals is lit with ones made from its faces.
    auto bare = std::make_shared<Mesh>(*MeshPrimitives::Quad(10, 10));
    // Cleared on a copy, so the mesh that MeshPrimitives returned keeps its normals.
    bare->normals.clear();
    bare->MarkModified();
    // The first quad stands where the lit one will be, so its mesh is emptied to leave the lit
    // quad alone in the picture.
    mesh->vertices.clear();
    mesh->triangles.clear();
    mesh->MarkModified();
    GameObject* lit = CreatePrimitive(PrimitiveType::Quad);
    lit->GetComponent<MeshFilter>()->SetSharedMesh(bare);
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    const Color32 faceLit = Render(cam, 8, 8).At(4, 4);
    EXPECT_GT(Luminance(faceLit), 200) << int(faceLit.r);
}

TEST_F(RenderGLTest, CamerasDrawByDepthIntoTheirRectsAndKeepToTheirLayers) {
    Camera* top = MakeCamera({0, 0, -1}, Color::green);
    // The camera made first gets the higher depth, so drawing in creation order would end in blue
    // and fail the check.
    top->depth = 1;
    Camera* below = MakeCamera({0, 0, -1}, Color::blue);
    below->depth = 0;
    RenderSystem::RenderFrame();
    EXPECT_EQ(ScreenPicture().At(kScreenW / 2, kScreenH / 2), kGreen) << "the deeper camera draws last";

    // The rect is in fractions of the screen: columns 36 to 71 of 72. The clear must keep to it as
    // well, or the green would wipe out the blue on the left.
    top->rect = {0.5f, 0, 0.5f, 1};
    RenderSystem::RenderFrame();
    const Picture halves = ScreenPicture();
    EXPECT_EQ(halves.At(1, 5), kBlue);
    EXPECT_EQ(halves.At(kScreenW - 2, kScreenH - 5), kGreen);
    EXPECT_EQ(RenderSystem::lastFrameStats().cameras, 2);

    top->gameObject()->SetActive(false);
    MakeQuad(Unlit(Color::red), {0, 0, 0}, 10, 8);
    // A mask has one bit per layer: this one has all but layer 8, where the quad is, and the next
    // one has layer 8 alone.
    below->cullingMask = ~(1 << 8);
    EXPECT_EQ(Render(below, 4, 4).At(2, 2), kBlue);
    below->cullingMask = 1 << 8;
    EXPECT_EQ(Render(below, 4, 4).At(2, 2), kRed);
}

TEST_F(RenderGLTest, TransparentMaterialsBlendBackToFrontAndCutoutsCut) {
    Camera* cam = MakeCamera({0, 0, -5});
    // Made near first, so that drawing in creation order would be the wrong order.
    MakeQuad(Unlit(Color{1, 0, 0, 0.5f}, RenderMode::Transparent), {0, 0, 0}, 20);
    // The wrong order can be told from the right one: red first and blue over it would give (64,
    // 0, 128) instead of (128, 0, 64).
    MakeQuad(Unlit(Color{0, 0, 1, 0.5f}, RenderMode::Transparent), {0, 0, 1}, 20);
    // Blue over black gives (0, 0, 0.5); red over that gives (0.5, 0, 0.25).
    EXPECT_TRUE(Close(Render(cam, 8, 8).At(4, 4), {128, 0, 64, 255}, 1));

    // An opaque quad in front hides both, whatever the queue order.
    MakeQuad(Unlit(Color::green), {0, 0, -1}, 20);
    EXPECT_EQ(Render(cam, 8, 8).At(4, 4), kGreen);

    // Cutout drops what is below the cutoff and draws the rest without blending.
    GameObject* cut = MakeQuad(Unlit(Color{1, 1, 1, 0.3f}, RenderMode::Cutout), {0, 0, -2}, 20);
    EXPECT_EQ(Render(cam, 8, 8).At(4, 4), kGreen);
    // 0.7 is above the cutoff, so the quad is drawn whole and its alpha is stored as it is, 0.7 *
    // 255 = 178.5. Blended over the green, red and blue would come out near 179 instead of 255.
    cut->GetComponent<MeshRenderer>()->sharedMaterial()->color.a = 0.7f;
    EXPECT_TRUE(Close(Render(cam, 8, 8).At(4, 4), {255, 255, 255, 179}));
}

TEST_F(RenderGLTest, TexturesShowTheRightWayUpAndOnlyWhatWasApplied) {
    Camera* cam = MakeCamera({0, 0, -1});
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Point sampling keeps the four texels from mixing, so each fills a flat 16 x 16 block of the
    // 32 x 32 picture and the samples at 4 and 28 fall well inside one.
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, kWhite});  // bottom: red, green
    texture->Apply();
    auto m = Unlit(Color::white);
    m->mainTexture = texture;
    MakeQuad(m, {0, 0, 0}, 2);  // fills a 90 degree view at distance 1

    Picture p = Render(cam, 32, 32);
    EXPECT_EQ(p.At(4, 4), kRed);
    EXPECT_EQ(p.At(28, 4), kGreen);
    EXPECT_EQ(p.At(4, 28), kBlue);
    EXPECT_EQ(p.At(28, 28), kWhite);

    texture->SetPixel32(0, 1, kBlack);
    texture->SetPixel32(0, 0, kBlue);  // not uploaded: row 0 is not applied
    // Both pixels were changed in the texture's own data, but only row 1 is sent on: the upper
    // left turns from blue to black while the lower left stays red.
    texture->ApplyRows(1, 2);
    p = Render(cam, 32, 32);
    EXPECT_EQ(p.At(4, 28), kBlack);
    EXPECT_EQ(p.At(4, 4), kRed);

    // Vertex colours and the material colour tint the texture.
    m->color = Color{1, 1, 1, 1} * 0.5f;
    // The multiplication halved alpha too; it is put back so that only the colour is tinted.
    m->color.a = 1;
    EXPECT_TRUE(Close(Render(cam, 32, 32).At(28, 28), {128, 128, 128, 255}));
}

TEST_F(RenderGLTest, RenderTexturesShowOnMaterialsAndCopyIntoTextures) {
    Camera* feed = MakeCamera({0, 0, -1}, Color::green);
    auto rt = std::make_shared<RenderTexture>(16, 16);
    feed->targetTexture = rt;
    feed->Render();

    auto screen = Unlit(Color::white);
    screen->mainTexture = rt;
    Camera* viewer = MakeCamera({0, 0, -1}, Color::black);
    viewer->cullingMask = 1 << 3;
    // The feed stands where the viewer does and would see the quad too. Drawing it would sample
    // the texture being drawn into, which GL leaves undefined.
    feed->cullingMask = 0;
    MakeQuad(screen, {0, 0, 0}, 2, 3);
    EXPECT_EQ(Render(viewer, 8, 8).At(4, 4), kGreen);

    auto copy = std::make_shared<Texture2D>(16, 16);
    // Copied while the feed still shows green. The feed then turns blue, so green on the quad can
    // only come from the copy.
    ASSERT_TRUE(Graphics::CopyTexture(*rt, *copy));
    feed->backgroundColor = Color::blue;
    feed->Render();
    screen->mainTexture = copy;
    EXPECT_EQ(Render(viewer, 8, 8).At(4, 4), kGreen) << "the copy keeps what the feed showed when copied";

    // ReadPixels takes its pixels from the active render texture. Blue is the feed's second
    // picture, which sets it apart from the green copy.
    RenderTexture::SetActive(rt);
    Texture2D read(16, 16);
    ASSERT_TRUE(read.ReadPixels({0, 0, 16, 16}, 0, 0));
    // The active texture is set by a static call and would otherwise outlast this test.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(read.GetPixel32(3, 9), kBlue);
}

TEST_F(RenderGLTest, ScreenshotsAskedForInAFrameAreWrittenAfterItsCameras) {
    RenderSystem::Attach(world);
    // These channels are whole bytes, 51, 102 and 153, so the file can be compared exactly.
    const Color background{0.2f, 0.4f, 0.6f, 1};
    MakeCamera({0, 0, -1}, background);
    // The process id keeps test processes running side by side from writing the same file.
    const std::string path =
        testing::TempDir() + "oto_render_screenshot_" + std::to_string(::getpid()) + ".png";
    // This only places the request; the file is written during the world.Step that follows, once
    // the cameras have drawn.
    ScreenCapture::CaptureScreenshot(path);
    world.Step(1.0f / 60);
    RenderSystem::Detach(world);

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The size is a placeholder: LoadImage is expected to take on that of the file.
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(bytes));
    EXPECT_EQ(shot.width(), kScreenW);
    EXPECT_EQ(shot.height(), kScreenH);
    EXPECT_EQ(shot.GetPixel32(10, 10), Color32::FromColor(background));
    std::filesystem::remove(path);
}

TEST_F(RenderGLTest, DrawingOnlyCapturedFramesDrawsTheFramesWithAPictureAndTheScreenAsked) {
    RenderSystem::Attach(world);
    RenderSystem::SetDrawOnlyCaptured(true);
    Camera* cam = MakeCamera({0, 0, -1}, Color{0.2f, 0.4f, 0.6f, 1});
    world.Step(1.0f / 60);
    EXPECT_EQ(RenderSystem::lastFrameStats().cameras, 0) << "a frame without a picture drew";

    const std::string path = testing::TempDir() + "oto_render_only_" + std::to_string(::getpid()) + ".png";
    ScreenCapture::CaptureScreenshot(path);
    world.Step(1.0f / 60);
    EXPECT_EQ(RenderSystem::lastFrameStats().cameras, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);

    // The screen read as a texture is drawn for it, as it is now.
    cam->backgroundColor = Color{0.8f, 0.1f, 0.1f, 1};
    // No picture is asked for in this frame, so the new colour can reach the screen only through
    // the read that follows.
    world.Step(1.0f / 60);
    const Picture screen = ScreenPicture();
    // The flag and the attachment are undone before the ASSERT, which leaves the test at once when
    // it fails. A flag left on would keep later tests from drawing their frames.
    RenderSystem::SetDrawOnlyCaptured(false);
    RenderSystem::Detach(world);
    ASSERT_EQ(screen.width, kScreenW);
    EXPECT_TRUE(Close(screen.At(10, 10), Color32::FromColor(Color{0.8f, 0.1f, 0.1f, 1})));
}

// The scene that shows the shader at work: a lit sphere, a box and a textured quad under a sun and
// a warm point light. The picture is kept in the test folder for a look.
TEST_F(RenderGLTest, TestSceneLooksLit) {
    const int w = 360;
    const int h = 640;
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition({0, 1.6f, -6});
    rig->transform()->LookAt({0, 0.6f, 0});
    auto* cam = rig->AddComponent<Camera>();
    cam->fieldOfView = 50;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.16f, 0.19f, 0.24f, 1};

    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({45, 30, 0});
    auto* sun = sunObject->AddComponent<Light>();
    sun->color = Color{1, 0.96f, 0.9f, 1};
    sun->intensity = 1.1f;
    GameObject* lampObject = GameObject::Create("Lamp");
    lampObject->transform()->SetPosition({-2, 2, -1.5f});
    auto* lamp = lampObject->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->color = Color{1, 0.6f, 0.3f, 1};
    lamp->range = 8;
    lamp->intensity = 1.5f;

    auto skin = std::make_shared<Material>();
    skin->color = Color{0.93f, 0.72f, 0.62f, 1};
    skin->glossiness = 0.35f;
    GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere, skin);
    sphere->transform()->SetPosition({-0.9f, 0.8f, 0});
    // The primitive's radius of 0.5 becomes 0.8, the distance used below for points on the
    // surface. With the centre at y = 0.8 the sphere just touches the floor.
    sphere->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});

    auto steel = std::make_shared<Material>();
    steel->color = Color{0.55f, 0.62f, 0.7f, 1};
    steel->glossiness = 0.7f;
    GameObject* box = CreatePrimitive(PrimitiveType::Cube, steel);
    box->transform()->SetPosition({1.1f, 0.5f, 0.3f});
    box->transform()->SetEulerAngles({0, 35, 0});

    auto checker = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            checker->SetPixel32(x, y,
                                (x + y) % 2 == 0 ? Color32{235, 235, 225, 255} : Color32{60, 110, 160, 255});
        }
    }
    checker->filterMode = FilterMode::Point;
    checker->Apply();
    auto floorMaterial = std::make_shared<Material>();
    floorMaterial->mainTexture = checker;
    floorMaterial->mainTextureScale = {2, 2};
    GameObject* floor = CreatePrimitive(PrimitiveType::Quad, floorMaterial);
    floor->transform()->SetEulerAngles({90, 0, 0});  // face up
    floor->transform()->SetLocalScale({8, 8, 1});

    auto glass = std::make_shared<Material>("Legacy Shaders/Transparent/Diffuse");
    glass->color = Color{0.4f, 0.8f, 1.0f, 0.45f};
    GameObject* pane = CreatePrimitive(PrimitiveType::Quad, glass);
    pane->transform()->SetPosition({0.5f, 0.9f, -1.6f});
    pane->transform()->SetLocalScale({0.9f, 1.4f, 1});

    const Picture p = Render(cam, w, h);
    const std::string path = testing::TempDir() + "oto_render_test_scene.png";
    std::vector<Color32> opaque = p.pixels;
    // Only the saved copy is made opaque, so that image viewers do not show parts of it
    // see-through; the checks below read p as it was drawn.
    for (Color32& c : opaque) c.a = 255;
    ASSERT_TRUE(ImageIO::WritePng(path, w, h, opaque));
    std::printf("test scene picture: %s\n", path.c_str());

    // The sun shines down from behind the camera's left: the sphere is bright where it faces the
    // sun and dark low on its right, and the box's top differs from its sides.
    const Vector3 centre = sphere->transform()->position();
    // A light shines along its forward axis. Turned by 45 and 30 degrees that is about (0.35,
    // -0.71, 0.61), so the sun stands up, to the left and on the camera's side.
    const Vector3 towardSun = -sunObject->transform()->forward();
    const Color32 litSide = p.At(cam->WorldToScreenPoint(centre + towardSun * 0.8f));
    // This normal, about (0.61, -0.51, -0.61), has a dot product of -0.2 with the direction to the
    // sun and also faces away from the lamp, yet the point is in the camera's view. Ambient light
    // is what remains there.
    const Color32 darkSide =
        p.At(cam->WorldToScreenPoint(centre + glm::normalize(Vector3(0.6f, -0.5f, -0.6f)) * 0.8f));
    EXPECT_GT(Luminance(litSide), Luminance(darkSide) + 30);
    // The first point is the middle of the top; the second floats just before the turned side that
    // faces the camera, so it lands on that side. Both are seen through the glass pane, which
    // tints them alike, so the difference comes from the box.
    EXPECT_NE(p.At(cam->WorldToScreenPoint(box->transform()->position() + Vector3(0, 0.5f, 0))),
              p.At(cam->WorldToScreenPoint(box->transform()->position() + Vector3(-0.45f, 0, -0.4f))));
}

}  // namespace
}  // namespace oto
