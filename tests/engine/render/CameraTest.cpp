/*
 * Checks a camera's conversions between world, viewport, screen and rays against numbers worked
 * out by hand, then which cameras count as main and what happens without a GL context. The fixture
 * fixes the screen at 720 x 1280, so a camera with no target texture has aspect 0.5625 in the
 * expected values. The tests build cameras in the fixture's world, convert points and compare them
 * through one tolerance helper. The screen size is shared state outside the world, so it is set
 * before each test and put back after it.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// Compares by the distance between the two points, not per component, and a distance equal to
// `tol` still passes. A NaN in either vector makes the comparison false, so it fails. Returning an
// AssertionResult lets EXPECT_TRUE print both vectors.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol) {
    if (glm::length(actual - expected) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class CameraTest : public testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Screen::SetSize(720, 1280);
    }
    void TearDown() override { Screen::SetSize(720, 1280); }

    // `euler` is in degrees. The camera keeps its default field of view, near plane and aspect, on
    // which the expected numbers in the tests depend.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* go = world.CreateGameObject("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    World world;
};

// The z of `screen` is the distance along the camera's forward axis in world units, not a
// normalized depth, so the same triple can be fed back to ScreenToWorldPoint.
struct ProjectionCase {
    const char* label;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3
        screen;  // worked out by hand: ndc = view.xy / (z tan(fov/2) [* aspect]), pixels from the bottom left
};

// A 720 x 1280 screen and the default 60 degree vertical field of view: tan 30 = 0.57735,
// aspect 0.5625.
TEST_F(CameraTest, WorldAndScreenPointsMatchHandWorkedProjections) {
    // For (1, 2, 5): ndc y = 2 / (5 * 0.57735) = 0.69282, giving pixel (0.69282 + 1) * 640 =
    // 1083.405; ndc x = 1 / (5 * 0.57735 * 0.5625) = 0.61584, giving (0.61584 + 1) * 360 = 581.70.
    const std::vector<ProjectionCase> cases = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {360, 640, 10}},
        {"up and right", {0, 0, 0}, {0, 0, 0}, {1, 2, 5}, {581.7025f, 1083.4050f, 5}},
        {"down and left, far", {0, 0, 0}, {0, 0, 0}, {-3, -1, 20}, {193.7231f, 584.5744f, 20}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 5.773503f, 10}, {360, 1280, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {3.247595f, 0, 10}, {720, 640, 10}},
        // The office rig looks along -Z, so world +X lies to its left.
        {"office rig centre", {0, 9.5f, 42.6f}, {0, 180, 0}, {0, 9.5f, 32.6f}, {360, 640, 10}},
        {"office rig, +X is on the left",
         {0, 9.5f, 42.6f},
         {0, 180, 0},
         {1, 9.5f, 32.6f},
         {249.1487f, 640, 10}},
        {"yaw 90 looks along +X", {0, 0, 0}, {0, 90, 0}, {10, 0, -1}, {470.8513f, 640, 10}},
        {"pitch 90 looks down, +Z is up", {0, 10, 0}, {90, 0, 0}, {0, 0, 2}, {360, 861.7025f, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 2e-3f));
        // Viewport coordinates are pixels divided by the screen size; the depth passes through
        // unscaled.
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(c.world),
                         {c.screen.x / 720, c.screen.y / 1280, c.screen.z}, 1e-5f));
        // The inverse needs the depth in z, since a pixel alone only fixes a ray.
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f));
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(c.world)), c.world, 1e-3f));
        world.DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Depth is signed along the view axis, so a caller can tell a point behind the camera by its
    // z.
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, 0, -10}).z, -10.0f);
    // In the camera's own plane the point stays finite.
    const Vector3 inPlane = cam->WorldToScreenPoint({1, 1, 0});
    // At depth 0 the perspective divide would be by zero; x and y must still come out finite,
    // though their values are left open.
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Ray centre = cam->ScreenPointToRay({360, 640, 0});
    // The origin lies on the near plane, 0.3 ahead of the camera, not at the camera's position.
    EXPECT_TRUE(Near(centre.origin, {0, 0, 0.3f}, 1e-5f));
    EXPECT_TRUE(Near(centre.direction, {0, 0, 1}, 1e-5f));
    // The bottom-left corner: direction (-tan30 * aspect, -tan30, 1), normalized.
    Ray corner = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_TRUE(Near(corner.origin, {-0.0974279f, -0.1732051f, 0.3f}, 1e-5f));
    EXPECT_TRUE(Near(corner.direction, {-0.2707456f, -0.4813255f, 0.8336802f}, 1e-5f));
    // Ten units along the slanted ray advance the depth by only 10 * 0.8336802, on top of the 0.3
    // where the ray starts. That sum is the z ScreenToWorldPoint needs to reach the same point.
    EXPECT_TRUE(Near(corner.GetPoint(10), cam->ScreenToWorldPoint({0, 0, 0.3f + 10 * 0.8336802f}), 1e-3f));

    Camera* rig = MakeCamera({0, 9.5f, 42.6f}, {0, 180, 0});
    Ray ahead = rig->ViewportPointToRay({0.5f, 0.5f, 0});
    // The rig looks along -Z, so its near plane is at 42.6 - 0.3 = 42.3.
    EXPECT_TRUE(Near(ahead.origin, {0, 9.5f, 42.3f}, 1e-4f));
    EXPECT_TRUE(Near(ahead.direction, {0, 0, -1}, 1e-5f));
}

TEST_F(CameraTest, OrthographicCamerasProjectWithoutPerspective) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // Half-height 5, half-width 5 * 0.5625: (1, 1) is at ndc (0.35556, 0.2) at any depth.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({1, 1, 3}), {488, 768, 3}, 1e-3f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({1, 1, 300}), {488, 768, 300}, 1e-3f));
    Ray corner = cam->ScreenPointToRay({0, 0, 0});
    // Orthographic rays differ in origin, not direction: this one starts at half-width 5 * 0.5625
    // = 2.8125 and half-height 5, and runs parallel to the view axis.
    EXPECT_TRUE(Near(corner.origin, {-2.8125f, -5, 0.3f}, 1e-5f));
    EXPECT_TRUE(Near(corner.direction, {0, 0, 1}, 1e-6f));
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelsAndAspect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
    // The right half of a 200 x 100 target is 100 x 100 pixels starting at x = 100, so the aspect
    // is 1 and the centre is pixel (150, 50), whatever the screen size.
    cam->rect = {0.5f, 0, 0.5f, 1};
    const Rect r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 10}), {150, 50, 10}, 1e-3f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({5.773503f, 0, 10}), {200, 50, 10}, 1e-3f));

    cam->SetAspect(2.0f);
    // With the aspect forced to 2, the half-width at depth 10 doubles from 5.7735 to 11.547, and
    // that point now lands on the right edge, pixel 200. The pixel rectangle itself does not
    // change.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({11.547005f, 0, 10}), {200, 50, 10}, 1e-3f));
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* mainCam = MakeCamera({0, 0, 0}, {0, 0, 0});
    mainCam->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), mainCam);
    EXPECT_EQ(Camera::allCamerasCount(), 2);

    mainCam->gameObject()->SetActive(false);
    // The other camera is still enabled but has no MainCamera tag, and it is not used as a
    // fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
    mainCam->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), mainCam);

    world.Destroy(mainCam->gameObject());
    // Destroy only queues the object; the frame step carries it out, so the checks come after it.
    world.Step(0.016f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

// Headless runs without pictures: the frame runs, components and conversions work, nothing draws.
TEST_F(CameraTest, WithoutAGLContextFramesDrawNothingAndScreenshotsSaySo) {
    // The skip comes before Attach, so a skipped run leaves nothing to detach.
    if (Window::HasGLContext()) GTEST_SKIP() << "a GL context is open";
    RenderSystem::Attach(world);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    CreatePrimitive(PrimitiveType::Sphere);
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->Apply();
    EXPECT_EQ(texture->GetNativeTexture(), 0u);
    auto target = std::make_shared<RenderTexture>(16, 16);
    EXPECT_FALSE(target->Create());
    EXPECT_TRUE(target->ReadPixels32().empty());

    LogCapture log;
    // The process id keeps test runs in parallel from seeing each other's file.
    const std::string path = testing::TempDir() + "oto_no_context_" + std::to_string(::getpid()) + ".png";
    ScreenCapture::CaptureScreenshot(path);
    // Both ways to draw are tried, a whole frame and a direct Render call, before the log, the
    // file and the frame statistics are checked.
    world.Step(1.0f / 60);
    cam->Render();
    EXPECT_TRUE(log.Contains("Screenshot " + path + " skipped: there is no GL context"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(RenderSystem::lastFrameStats().cameras, 0);
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
    // Conversions are plain arithmetic on the screen size and need no context: from z = -5 the
    // point at z = 5 is 10 ahead, in the centre.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 5}), {360, 640, 10}, 1e-3f));
    RenderSystem::Detach(world);
}

}  // namespace
}  // namespace oto
