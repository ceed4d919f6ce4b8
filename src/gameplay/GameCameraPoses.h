#pragma once
// The fixed poses of the game camera: where the rig (`CamRootTrans`) stands, how the main camera
// under it is turned, and which field of view it uses. The player never moves the camera freely;
// the game puts it into these poses and tweens between some of them. This table is the one
// place the poses are written: play (the game manager) and the `--pose` pictures both read it.
#include <optional>
#include <span>
#include <string_view>

#include "engine/math/Math3D.h"
#include "engine/tween/Ease.h"

namespace oto {
class World;
}

// Which of the game manager's fields of view a pose uses; `Unchanged` keeps the current one.
enum class GameCameraView { Unchanged, Out, InEar, UnlockScene };

// The poses in the order play reaches them; the table's rows are in this order.
enum class GameCameraPoseId { Start, Approach, OuterEar, BeforeCanal, MoveIn, InCanal, Decoration };

struct GameCameraPose {
    GameCameraPoseId id;
    std::string_view name;   // command-line name, e.g. "outer-ear"
    oto::Vector3 rigPosition;
    oto::Vector3 cameraEulerAngles;
    GameCameraView view = GameCameraView::Unchanged;
    float tweenSeconds = 0.0f;  // 0: placed at once
    // How a tweened pose is reached: the rig's move and the camera's turn.
    oto::Ease rigEase = oto::Ease::OutQuad;
    oto::Ease cameraEase = oto::Ease::OutQuad;
};

class GameCameraPoses {
  public:
    // The designed fields of view in degrees, before they are fitted to the screen.
    static constexpr float kOutCamView = 35.0f;
    static constexpr float kInEarCamView = 60.0f;
    static constexpr float kUnlockScenCamView = 45.0f;

    // start, approach, outer-ear, before-canal, move-in, in-canal, decoration.
    [[nodiscard]] static std::span<const GameCameraPose> All();
    [[nodiscard]] static std::optional<GameCameraPose> Find(std::string_view name);
    [[nodiscard]] static const GameCameraPose& Get(GameCameraPoseId id);

    // The designed field of view of a view (Unchanged falls back to the start screen's).
    [[nodiscard]] static float DesignedFieldOfView(GameCameraView view);
    // Screens taller than 1366:768 in portrait get proportionally wider views; wider screens
    // keep the designed values.
    [[nodiscard]] static float ScreenFactor(int width, int height);
    // The field of view a pose shows on a screen of this size; for Unchanged poses, the one the
    // pose is reached from (approach keeps the start view, move-in the before-canal view).
    [[nodiscard]] static float FieldOfView(const GameCameraPose& pose, int width, int height);

    // Puts the game scene's camera into the pose at once: the rig "CameraRoot", the main camera
    // under it and its field of view; in the canal the ear-canal model replaces the outer ear.
    // False (logged) when the scene has no rig or main camera.
    static bool Apply(const oto::World& world, const GameCameraPose& pose, int width, int height);
};
