// Play moves the camera through the poses of GameCameraPoses, the same table the pose pictures
// use: a level is driven frame by frame and every pose the camera reaches is written down, with
// the frame it was reached in. A pose is reached when the rig, the camera's turn and (for a pose
// with a view of its own) the field of view all match the table's row, so a wrong target in play
// shows as a pose missing from the trail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameCameraPoses.h"
#include "tests/src/gameplay/GameManagerFixture.h"

namespace {

struct Visit {
    std::string pose;
    long frame;
};

class GameCameraPlayPosesTest : public GameManagerFixture {
  protected:
    // The table's pose the camera is in now, if any.
    static std::optional<std::string> PoseNow() {
        GameManager* gm = Gm();
        if (gm == nullptr || !gm->CamRootTrans || !gm->m_MainCam) return std::nullopt;
        const oto::Vector3 rig = gm->CamRootTrans->localPosition();
        const oto::Quaternion turn = gm->m_MainCam->transform()->localRotation();
        const float fov = gm->m_MainCam->fieldOfView;
        for (const GameCameraPose& pose : GameCameraPoses::All()) {
            // A tweened pose is left the frame its tween ends (the next pose is placed at once),
            // so it counts as reached a frame's step before its end: under 0.02 on these moves.
            const float near = pose.tweenSeconds > 0 ? 0.02f : 1e-3f;
            if (glm::distance(rig, pose.rigPosition) > near) continue;
            if (std::abs(glm::dot(turn, oto::math::Euler(pose.cameraEulerAngles))) < 0.9999f) continue;
            if (pose.view != GameCameraView::Unchanged &&
                std::abs(fov - GameCameraPoses::FieldOfView(pose, oto::Screen::width(), oto::Screen::height())) > 1e-3f)
                continue;
            return std::string(pose.name);
        }
        return std::nullopt;
    }

    // Steps until `done`, writing down each pose the camera comes into (once per stay).
    void Watch(const std::function<bool()>& done, int maxFrames, const char* what) {
        ASSERT_TRUE(StepUntil(
            [&] {
                Note();
                return done();
            },
            maxFrames))
            << what;
    }
    void Note() {
        const std::optional<std::string> now = PoseNow();
        if (now && now != m_In) m_Visits.push_back({*now, m_Frame});
        m_In = now;
        ++m_Frame;
    }

    [[nodiscard]] std::vector<std::string> Poses() const {
        std::vector<std::string> names;
        for (const Visit& v : m_Visits) names.push_back(v.pose);
        return names;
    }
    [[nodiscard]] long FrameOf(const std::string& pose) const {
        for (const Visit& v : m_Visits) {
            if (v.pose == pose) return v.frame;
        }
        ADD_FAILURE() << "never in " << pose;
        return -1;
    }
    [[nodiscard]] std::string Trail() const {
        std::string s;
        for (const Visit& v : m_Visits) s += v.pose + "@" + std::to_string(v.frame) + " ";
        return s;
    }

    // From the start tap (frame 0) until the first tool can be used.
    void StartWatched() {
        Note();
        NuvEvents::uiButtonClickEvent("StartBtn");
        Watch([] { return Gm()->curStatus == GameStatus::Play; }, 900, "the level never started");
    }
    void FinishToolWatched() {
        RecordingTool* tool = Tool();
        ASSERT_NE(tool, nullptr);
        tool->done = true;
        Gm()->CheckAllFinished();
        Watch([] { return !Gm()->ProcessToolEffect; }, 900, "the manager never moved on");
    }

    std::vector<Visit> m_Visits;
    std::optional<std::string> m_In;
    long m_Frame = 0;
};

constexpr long kSecond = 60;  // frames

TEST_F(GameCameraPlayPosesTest, TheStartSequenceGoesThroughTheTablesPosesForEitherFirstTool) {
    struct Case {
        int level;
        std::vector<std::string> poses;
        const char* placedAfterApproach;
    };
    const Case cases[] = {
        // The laser on the outer ear first, then the spoon in the canal.
        {2, {"start", "approach", "outer-ear"}, "outer-ear"},
        // The spoon first: the camera goes on into the canal.
        {1, {"start", "approach", "before-canal", "move-in", "in-canal"}, "before-canal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        m_Visits.clear();
        m_In.reset();
        m_Frame = 0;
        LaunchAt(c.level);
        StartWatched();
        EXPECT_EQ(Poses(), c.poses) << Trail();
        // The approach takes its tween's second from the tap, and the next pose comes at once.
        EXPECT_NEAR(FrameOf("approach"), kSecond, 1) << Trail();
        EXPECT_LE(FrameOf(c.placedAfterApproach) - FrameOf("approach"), 1) << Trail();
        if (c.level == 1) {
            // The move in takes its tween's time after a short pause; the canal pose ends it.
            const float move = GameCameraPoses::Get(GameCameraPoseId::MoveIn).tweenSeconds;
            const long moving = FrameOf("in-canal") - FrameOf("before-canal");
            EXPECT_NEAR(moving, (move + GameConfig::Instance().CamTransOffset) * kSecond, 2) << Trail();
            EXPECT_TRUE(Gm()->EarInModel->activeSelf());
            EXPECT_FALSE(Gm()->EarOutMode->activeSelf());
        }
        Relaunch();
    }
}

TEST_F(GameCameraPlayPosesTest, FinishingAnOuterEarToolMovesTheCameraIntoTheCanal) {
    LaunchAt(2);
    StartLevel();
    ASSERT_EQ(PoseNow(), "outer-ear");
    Note();
    FinishToolWatched();
    EXPECT_EQ(Poses(), (std::vector<std::string>{"outer-ear", "move-in", "in-canal"})) << Trail();
    EXPECT_TRUE(Gm()->EarInModel->activeSelf());
    EXPECT_FALSE(Gm()->EarOutMode->activeSelf());
}

TEST_F(GameCameraPlayPosesTest, TheDecorationSceneAndTheWayBackUseTheTablesPoses) {
    WriteResource("DayPop.prefab.json", R"({"name": "DayPop", "components": [{"type": "NuvPopupBase"}]})");
    LaunchAt(5);
    GameManager* gm = Gm();
    StartLevel();
    FinishCurrentTool();
    ASSERT_EQ(gm->curStatus, GameStatus::End);
    GameData::Instance().CuraDayPop = NuvFramework::NuvPopQue("DayPop", -10);
    CloseFinishedScreen();
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    ASSERT_TRUE(StepUntil([dialogs] { return dialogs->TopPopup() != nullptr; }, 600)) << "no day popup";
    oto::Destroy(dialogs->TopPopup()->gameObject());
    m_Visits.clear();
    Watch([gm] { return gm->curStatus == GameStatus::SceneView; }, 600, "no decoration scene");
    const long entered = m_Frame;
    Watch([gm] { return gm->m_EventSystem->enabled() && PoseNow() == "decoration"; }, 120,
          "the camera never reached the decoration pose");
    EXPECT_NEAR(m_Frame - entered, GameCameraPoses::Get(GameCameraPoseId::Decoration).tweenSeconds * kSecond, 2);

    NuvEvents::uiButtonClickEvent("LeaveSceneBtn");
    Watch([gm] { return gm->curStatus == GameStatus::Prepare; }, 120, "the level was never prepared again");
    // The next level was prepared (in the start pose) before the decoration scene opened.
    EXPECT_EQ(Poses(), (std::vector<std::string>{"start", "decoration", "start"})) << Trail();
    EXPECT_EQ(PoseNow(), "start");
}

}  // namespace
