/*
 * Holds the camera poses as a compile-time table and puts a scene into one of them at once. A row
 * is looked up by name or id and handed to Apply with the screen size. Apply finds the scene's
 * objects by name, places the rig, turns the camera and swaps the ear models; the field of view is
 * a designed value multiplied by the screen factor. Nothing is remembered between calls.
 */
#include "src/gameplay/GameCameraPoses.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using Id = GameCameraPoseId;
using oto::Ease;

// The start pose is also the default of the manager's `m_CamRootDefaultPos` and `m_CamDefaultEulr`.
// The approach turns the camera in with ease-in; every other tween eases out.
constexpr std::array<GameCameraPose, 7> kPoses{{
    {Id::Start, "start", {0.0f, 9.5f, 42.6f}, {2.851f, 180.0f, 0.0f}, GameCameraView::Out, 0.0f},
    {Id::Approach, "approach", {0.0f, 13.09f, 14.31f}, {2.851f, 180.0f, 0.0f}, GameCameraView::Unchanged, 1.0f,
     Ease::OutQuad, Ease::InQuad},
    {Id::OuterEar, "outer-ear", {0.5f, 65.11f, -6.42f}, {-2.0f, 180.0f, 0.0f}, GameCameraView::Out, 0.0f},
    {Id::BeforeCanal, "before-canal", {0.0f, 66.5f, -28.4f}, {0.0f, 180.0f, 0.0f}, GameCameraView::InEar, 0.0f},
    {Id::MoveIn, "move-in", {2.98f, 64.3f, -49.96f}, {0.0f, 180.0f, 0.0f}, GameCameraView::Unchanged, 1.3f},
    {Id::InCanal, "in-canal", {3.28f, 65.26f, -66.24f}, {6.71f, -179.864f, 1.856f}, GameCameraView::InEar, 0.0f},
    {Id::Decoration, "decoration", {0.0f, 22.0f, 51.0f}, {15.0f, 180.0f, 0.0f}, GameCameraView::UnlockScene, 0.75f},
}};

// Get uses the id as a row index, so the order of rows matters. Swapping two rows, or inserting an
// enumerator in the middle without its row, stops the build instead of returning the wrong pose.
constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < kPoses.size(); ++i) {
        if (static_cast<std::size_t>(kPoses[i].id) != i) return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "the poses' rows follow GameCameraPoseId");

// An object anywhere in the scene, active or not.
oto::GameObject* FindAnywhere(const oto::World& world, std::string_view name) {
    // A stack takes the place of recursion. Roots are popped from the back, so the last root's
    // tree is searched first; children are pushed in reverse, so siblings are visited in their own
    // order. With duplicate names the first one met wins.
    std::vector<oto::Transform*> open;
    for (oto::GameObject* root : world.Roots()) open.push_back(root->transform());
    while (!open.empty()) {
        oto::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject()->name() == name) return t->gameObject();
        for (int i = t->childCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i));
    }
    return nullptr;
}

}  // namespace

std::span<const GameCameraPose> GameCameraPoses::All() {
    return kPoses;
}

const GameCameraPose& GameCameraPoses::Get(GameCameraPoseId id) {
    return kPoses[static_cast<std::size_t>(id)];
}

std::optional<GameCameraPose> GameCameraPoses::Find(std::string_view name) {
    for (const GameCameraPose& p : kPoses) {
        if (p.name == name) return p;
    }
    return std::nullopt;
}

float GameCameraPoses::DesignedFieldOfView(GameCameraView view) {
    switch (view) {
        case GameCameraView::InEar:
            return kInEarCamView;
        case GameCameraView::UnlockScene:
            return kUnlockScenCamView;
        case GameCameraView::Out:
        case GameCameraView::Unchanged:
            break;
    }
    return kOutCamView;
}

float GameCameraPoses::ScreenFactor(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    constexpr float kDesignHeight = 1366.0f;
    constexpr float kDesignWidth = 768.0f;
    const float r = static_cast<float>(height) / static_cast<float>(width);
    const float x = r > kDesignHeight / kDesignWidth ? r * kDesignWidth : kDesignHeight;
    return x / kDesignHeight;
}

float GameCameraPoses::FieldOfView(const GameCameraPose& pose, int width, int height) {
    GameCameraView view = pose.view;
    // Unchanged has no value of its own, and a pose may be applied without the one before it.
    // Move-in therefore takes 60 degrees and approach 35, before the screen factor.
    if (view == GameCameraView::Unchanged) view = pose.id == Id::MoveIn ? GameCameraView::InEar : GameCameraView::Out;
    return DesignedFieldOfView(view) * ScreenFactor(width, height);
}

bool GameCameraPoses::Apply(const oto::World& world, const GameCameraPose& pose, int width, int height) {
    oto::GameObject* rig = FindAnywhere(world, "CameraRoot");
    oto::Camera* camera = oto::Camera::main();
    // Checked before anything is changed, so a false result leaves the scene as it was.
    if (rig == nullptr || camera == nullptr) {
        oto::Debug::LogError("Camera pose " + std::string(pose.name) + ": the scene has no CameraRoot or main camera");
        return false;
    }
    rig->transform()->SetLocalPosition(pose.rigPosition);
    camera->transform()->SetLocalEulerAngles(pose.cameraEulerAngles);
    camera->fieldOfView = FieldOfView(pose, width, height);
    const bool inCanal = pose.id == Id::InCanal;
    // Both models are set on each call, so any pose after in-canal brings the outer ear back.
    // Either may be missing from the scene; it is then skipped without a log.
    if (oto::GameObject* outer = FindAnywhere(world, "EarOutMode")) outer->SetActive(!inCanal);
    if (oto::GameObject* canal = FindAnywhere(world, "EarInModel")) canal->SetActive(inCanal);
    return true;
}
