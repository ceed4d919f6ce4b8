// The game manager through whole levels: states, routing, the popup queue, the VIP level, a
// missing tool and the analytics a level sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/ModelGld.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"
#include "tests/src/gameplay/GameManagerFixture.h"

namespace {

// True when `part` appears in `all` in order (other events may come between).
bool InOrder(const std::vector<std::string>& all, const std::vector<std::string>& part) {
    // The search goes on behind the last match instead of starting over, so order counts: in {"x",
    // "a", "y", "b"} the part {"a", "b"} is found, while {"b", "a"} fails because nothing follows
    // "b".
    auto it = all.begin();
    for (const std::string& e : part) {
        it = std::find(it, all.end(), e);
        if (it == all.end()) return false;
        // Stepping past the match makes a name listed twice in `part` need two separate events. An
        // empty `part` is always in order.
        ++it;
    }
    return true;
}

}  // namespace

class GameManagerFlowTest : public GameManagerFixture {};

TEST_F(GameManagerFlowTest, ALevelRunsFromPrepareThroughPlayAndEndToTheNextLevel) {
    LaunchAt(1);
    GameManager* gm = Gm();
    EXPECT_EQ(gm->CurPlayLevel, 1);
    EXPECT_TRUE(log().Contains("当前场景光照 Normal"));
    ASSERT_TRUE(gm->PlayerAnim);
    EXPECT_TRUE(gm->PlayerAnim->runtimeAnimatorController()) << "the patient gets the scene's controller";
    EXPECT_TRUE(gm->AllTools.empty()) << "tools are made when the level starts";

    // Sent directly first, because StartLevel would run straight on to Play and the state in
    // between could not be checked.
    NuvEvents::uiButtonClickEvent("StartBtn");
    Step();
    EXPECT_EQ(gm->curStatus, GameStatus::ProcessStartGame);
    // This sends StartBtn a second time while the start sequence is already running. The counts of
    // one below therefore also show that a repeated tap does not start the level twice.
    StartLevel();
    RecordingTool* spoon = Tool();
    ASSERT_NE(spoon, nullptr);
    // The handle is what gets checked at the end: the raw pointer must not be used once the next
    // level is prepared, whereas a handle turns false when its object is gone.
    oto::Handle<RecordingTool> spoonLife = spoon;
    EXPECT_EQ(spoon->shows, 1);
    EXPECT_EQ(spoon->readies, 1) << "a canal tool is made ready once the camera is in the ear";

    spoon->done = true;
    gm->CheckAllFinished();
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::End; }, 300));
    EXPECT_EQ(spoon->hides, 1);
    EXPECT_EQ(GameData::Instance().GameCurLevel(), 2) << "the next level is stored as soon as the level ends";
    // Level 1 has 10 in the reward column of kLevelTable, and it is booked before the finished
    // screen is closed.
    EXPECT_EQ(GameData::Instance().GetLevelRewrad(1), 10);

    // The level end goes on once the level-finished screen is closed.
    CloseFinishedScreen();
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::Prepare; }, 600));
    EXPECT_EQ(gm->CurPlayLevel, 2);
    // The table names Spoon_c first for level 2. The manager moves the outer-ear combination to
    // the front, so the camera goes into the ear only once.
    EXPECT_EQ(gm->CombList, (std::vector<std::string>{"Laser_c", "Spoon_c"}));
    Step(2);
    EXPECT_FALSE(spoonLife) << "the finished level's tools go when the next level is prepared";
}

// Calls the manager's touch handlers directly in four situations: during the start sequence, in
// Play, under an open popup and after the level end. The tool's counters tell which calls were
// passed on.
TEST_F(GameManagerFlowTest, TouchesReachTheToolOnlyInPlayAndNeverPastAPopup) {
    WriteResource("TestPopup.prefab.json",
                  R"({"name": "TestPopup", "components": [{"type": "NuvPopupBase"}]})");
    // Checked before the launch, so that the false value below can only come from the game scene.
    ASSERT_TRUE(oto::Screen::multiTouchEnabled);
    LaunchAt(1);
    EXPECT_FALSE(oto::Screen::multiTouchEnabled) << "the game scene plays with one finger";
    GameManager* gm = Gm();
    // RecordingTool ignores the event data, so data without an event system will do.
    oto::PointerEventData data(nullptr);

    NuvEvents::uiButtonClickEvent("StartBtn");
    // Waits only until the tools exist, which is well before Play. That gap is where the manager
    // has a tool but must not pass touches to it.
    ASSERT_TRUE(StepUntil([gm] { return !gm->AllTools.empty(); }, 10));
    // Looked up by indexes in CombList and AllTools, so it does not depend on which tool the
    // manager has made current at this point.
    RecordingTool* spoon = Tool(0, 0);
    ASSERT_NE(spoon, nullptr);
    gm->OnPressEvent(true, data);
    gm->OnDragEvent(1, data);
    EXPECT_EQ(spoon->presses + spoon->drags, 0) << "touches wait for the start sequence";

    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::Play; }, 900));
    gm->OnPressEvent(true, data);
    gm->OnDragEvent(0, data);
    gm->OnDragEvent(2, data);
    EXPECT_EQ(spoon->presses, 1);
    EXPECT_EQ(spoon->drags, 2);

    oto::Handle<oto::GameObject> popup =
        NuvFramework::NuvDialogManager::Instance()->CreateNewDialog("TestPopup");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(gm->enableOperation());
    // A release is held back just like a press: the counters must stay at 1 and 2 while the popup
    // is open.
    gm->OnPressEvent(false, data);
    gm->OnDragEvent(1, data);
    EXPECT_EQ(spoon->presses, 1);
    EXPECT_EQ(spoon->drags, 2);

    oto::Destroy(popup.get());
    // The destroyed popup needs a frame to go before touches are let through again.
    Step();
    gm->OnPressEvent(false, data);
    EXPECT_EQ(spoon->presses, 2);

    spoon->done = true;
    gm->CheckAllFinished();
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::End; }, 300));
    gm->OnPressEvent(true, data);
    EXPECT_EQ(spoon->presses, 2) << "the level end ignores touches";
}

// PopA and PopC share order 5, so they open in the order they were added. Missing has order 3 and
// comes up between PopC and PopB, but has no template. Only three rounds are run, so it must be
// dropped without using one up, or PopB would not be seen.
TEST_F(GameManagerFlowTest, QueuedPopupsOpenOneAtATimeHighestOrderFirst) {
    for (const char* name : {"PopA", "PopB", "PopC"}) {
        WriteResource(
            std::string(name) + ".prefab.json",
            std::string(R"({"name": ")") + name + R"(", "components": [{"type": "NuvPopupBase"}]})");
    }
    LaunchAt(1);
    GameManager* gm = Gm();
    gm->AddPop({"PopA", 5});
    gm->AddPop({"PopB", 1});
    gm->AddPop({"Missing", 3});
    gm->AddPop({"PopC", 5});

    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    std::vector<std::string> opened;
    for (int i = 0; i < 3; ++i) {
        Step();
        NuvFramework::NuvPopupBase* top = dialogs->TopPopup();
        ASSERT_NE(top, nullptr) << "popup " << i;
        EXPECT_EQ(dialogs->existPopupList.size(), 1u) << "one popup at a time";
        // The popup carries the queue entry it was opened from, which is how the test learns its
        // name.
        ASSERT_TRUE(top->PopQue.has_value());
        opened.push_back(top->PopQue->Prefab);
        // The other entries are still waiting during these frames, so a queue that ignored the
        // open popup would show itself here.
        Step(3);
        EXPECT_EQ(dialogs->TopPopup(), top) << "nothing else opens while it is open";
        oto::Destroy(top->gameObject());
        Step();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"PopA", "PopC", "PopB"}));
    EXPECT_TRUE(gm->m_PopQue.empty()) << "the missing popup was dropped";
}

// Level 3 lists Clip_c and Spoon_c, and the fixture writes no template for Clip. The log has to
// name the template that could not be loaded, and the level has to play with the spoon alone.
TEST_F(GameManagerFlowTest, AMissingToolIsSkippedAndTheLevelGoesOn) {
    LaunchAt(3);
    GameManager* gm = Gm();
    StartLevel();
    EXPECT_TRUE(log().Contains("Tool_Clip_001"));
    EXPECT_EQ(gm->CombList, (std::vector<std::string>{"Spoon_c"}))
        << "the combination without any tool is left out";
    ASSERT_NE(Tool(), nullptr);
    EXPECT_EQ(Tool()->CurTool, ToolType::Spoon);
    FinishCurrentTool();
    // With Clip_c gone the spoon is the only tool, so finishing it ends the level.
    EXPECT_EQ(gm->curStatus, GameStatus::End);
}

TEST_F(GameManagerFlowTest, AVipLevelPaysFiveTimesThePreviousLevelWhenItsVideoIsWatched) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "video watched" : "video closed early");
        // The second pass needs a newly launched game, as the first one has already played level 5
        // and booked its reward.
        if (!watched) Relaunch();
        LaunchAt(5);
        FakeAdsProvider* network = AdNetwork();
        ASSERT_NE(network, nullptr);
        // These three settings make a video available, let it end without further help from the
        // test, and decide whether it ends with the reward.
        network->rvReady = true;
        network->autoFinishRv = true;
        network->autoRvReward = watched;
        // Videos are allowed only once the scene's first level is prepared; the next preparation
        // of a VIP level offers the VIP patient.
        Gm()->OnSelectLevelEvent(5);
        GameData& data = GameData::Instance();
        // Five times the reward of the level before: level 4 has 40, so 5 * 40 = 200.
        EXPECT_EQ(data.VipRewardValue, 200) << "level 4 pays 40 in the table";
        // Level 4 was never played here, so its reward had to be taken from the table, and
        // preparing the offer also stores it.
        EXPECT_EQ(data.GetLevelRewrad(4), 40) << "the fallback reward is recorded";
        ASSERT_TRUE(Gm()->PlayerAnim);
        EXPECT_NE(Gm()->PlayerAnim->gameObject()->name().find("_vip"), std::string::npos);

        // The VIP button's video: ready, so nothing starts until its result.
        ASSERT_TRUE(Gm()->VipStartRvBtn);
        // ClickByName instead of PressButton, which would run ten frames and let the video's
        // result arrive before the state is checked.
        EXPECT_TRUE(NuvFramework::NuvCommButtonView::ClickByName("VipStartBtn"));
        EXPECT_EQ(network->rvShows, 1);
        EXPECT_EQ(Gm()->curStatus, GameStatus::Prepare) << "a ready video starts nothing yet";
        ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Play; }, 900));
        FinishCurrentTool();
        // Both outcomes start the level; only the pay differs. A watched video gives the offered
        // 200, one closed early the 50 that the table has for level 5.
        EXPECT_EQ(data.GetLevelRewrad(5), watched ? 200 : 50);
        Step(2);
        EXPECT_TRUE(InOrder(RecordedEvents(),
                            {"VIP_popup_show", "RV_BtnClicked", "RV_request",
                             watched ? "VIP_popup_RV_Taped" : "VIP_popup_RV_Failed", "Tap_start_game"}))
            << ::testing::PrintToString(RecordedEvents());
    }
}

// The video is there when the offer is made and gone when the button is pressed. The press must
// then withdraw the offer and start the level at once, without showing a video.
TEST_F(GameManagerFlowTest, AVipPressWithoutAVideoStartsTheLevelForTheTableReward) {
    LaunchAt(5);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    network->rvReady = true;
    Gm()->OnSelectLevelEvent(5);
    // Makes sure that an offer was really made; otherwise the zero checked after the press would
    // prove nothing.
    ASSERT_GT(GameData::Instance().VipRewardValue, 0);
    network->rvReady = false;  // gone before the press
    PressButton("VipStartBtn");
    EXPECT_NE(Gm()->curStatus, GameStatus::Prepare);
    EXPECT_EQ(GameData::Instance().VipRewardValue, 0);
    EXPECT_EQ(network->rvShows, 0);
    ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Play; }, 900));
    Step(2);
    EXPECT_TRUE(InOrder(RecordedEvents(), {"RV_show_fail", "VIP_popup_RV_Not_Ready", "Tap_start_game"}))
        << ::testing::PrintToString(RecordedEvents());
}

// The network is left as the fixture sets it up, with no video ready, so level 5 gets neither the
// offer nor the VIP patient and pays its table reward of 50.
TEST_F(GameManagerFlowTest, AVipLevelWithoutAVideoPlaysAsAnOrdinaryLevel) {
    LaunchAt(5);
    GameData& data = GameData::Instance();
    EXPECT_EQ(data.VipRewardValue, 0);
    ASSERT_TRUE(Gm()->PlayerAnim);
    EXPECT_EQ(Gm()->PlayerAnim->gameObject()->name().find("_vip"), std::string::npos);
    StartLevel();
    FinishCurrentTool();
    EXPECT_EQ(data.GetLevelRewrad(5), 50);
    Step(2);
    EXPECT_TRUE(InOrder(RecordedEvents(), {"VipRvNotReady", "Tap_start_game"}));
}

TEST_F(GameManagerFlowTest, ALevelSendsItsEventsInOrder) {
    LaunchAt(2);
    GameManager* gm = Gm();
    StartLevel();
    std::vector<ToolType> icons;
    // An empty handle becomes ToolType::Null, so a missing icon fails the comparison instead of
    // being dereferenced.
    for (const auto& icon : gm->CurCombUiHandlers) icons.push_back(icon ? icon->SelfType : ToolType::Null);
    EXPECT_EQ(icons, (std::vector<ToolType>{ToolType::LaserOutEar, ToolType::Spoon}))
        << "the outer-ear combination's icons come first";
    // Read while the level is being played, since the number is part of the event names. With
    // index 0 they are "Start_day1_0_Lv2" and "Finish_day1_0_Lv2".
    const int index = gm->UiControl ? gm->UiControl->CurActiveIndex : 0;
    EXPECT_EQ(NuvAnalysis::NuvAnalysisManager::Instance()->CurPagePlace, "Level2_In_Level");
    // Level 2 has two tools, the outer-ear laser and then the spoon, so the level ends only after
    // the second call.
    FinishCurrentTool();
    FinishCurrentTool();
    CloseFinishedScreen();
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::Prepare; }, 600));
    const std::string day = "day1_" + std::to_string(index) + "_Lv2";
    EXPECT_TRUE(InOrder(RecordedEvents(),
                        {"Game_start", "WaitForTapStart", "Tap_start_game", "Start_" + day, "Finish_" + day}))
        << ::testing::PrintToString(RecordedEvents());
    EXPECT_EQ(NuvAnalysis::NuvAnalysisManager::Instance()->CurPagePlace, "Level3_Pre_Level");

    // The pause and the return are sent in level 3, and the event must be the newest one in the
    // record.
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    EXPECT_EQ(RecordedEvents().back(), "Game_end")
        << "coming back from a pause below the end level reports it";
}

TEST_F(GameManagerFlowTest, SkippingALevelBooksNothingAndPreparesTheNextOne) {
    // Level 3 to level 4: no VIP level in between to book a reward of its own.
    LaunchAt(3);
    GameManager* gm = Gm();
    StartLevel();
    oto::Handle<RecordingTool> tool = Tool();
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    network->rvReady = true;
    network->autoFinishRv = true;
    // The first video ends without a reward and must leave the level running. The second one, with
    // a reward, does the skip.
    network->autoRvReward = false;
    PressButton("SkipRvBtn");
    EXPECT_EQ(network->rvShows, 1);
    EXPECT_EQ(gm->curStatus, GameStatus::Play) << "no reward, no skip";
    network->autoRvReward = true;
    // PressButton has run ten frames since the first press, so the button's cool-down does not
    // swallow this one.
    PressButton("SkipRvBtn");
    EXPECT_EQ(network->rvShows, 2);
    EXPECT_EQ(gm->curStatus, GameStatus::Prepare);
    EXPECT_EQ(gm->CurPlayLevel, 4);
    EXPECT_EQ(GameData::Instance().GameCurLevel(), 4);
    EXPECT_TRUE(GameData::Instance().HaveWatchedRv);
    // The table has 30 for level 3; a skipped level must not book it.
    EXPECT_EQ(GameData::Instance().GetLevelRewrad(3), 0);
    Step(2);
    EXPECT_FALSE(tool);
}

TEST_F(GameManagerFlowTest, AFingerOnTheScreenReachesTheToolThroughTheTouchSurface) {
    LaunchAt(1);
    StartLevel();
    RecordingTool* spoon = Tool();
    ASSERT_NE(spoon, nullptr);
    // A point on the screen that the touch surface covers. The events go through the event system
    // from here on, not straight to the manager.
    const oto::Vector2 at{360, 500};
    oto::EventSystem::InjectPointerDown(0, at);
    Step();
    EXPECT_EQ(spoon->presses, 1);
    // Five moves of 12 add up to 60. The check below asks for only two drag calls, because the
    // first moves may be used up before a drag begins.
    for (int i = 1; i <= 5; ++i) {
        oto::EventSystem::InjectPointerMove(0, at + oto::Vector2(0, 12.0f * static_cast<float>(i)));
        Step();
    }
    EXPECT_GE(spoon->drags, 2) << "drag begin and moves";
    oto::EventSystem::InjectPointerUp(0, at);
    Step();
    // The release counts as a press too: RecordingTool adds one for finger down and one for finger
    // up.
    EXPECT_EQ(spoon->presses, 2);
}

TEST_F(GameManagerFlowTest, FocusingANewDecorationModelTurnsTheViewAndRevealsIt) {
    LaunchAt(2);
    GameManager* gm = Gm();
    NuvEvents::uiButtonClickEvent("UnlockSceneBtn");
    ASSERT_EQ(gm->curStatus, GameStatus::SceneView);
    // Lets the change to the decoration scene settle, so that the view is at rest when the first
    // model is focused.
    Step(60);
    struct Case {
        const char* name;
        oto::Vector3 at;
        float target;  // the turn the view heads for
        bool rigMoves;
    };
    // The rig rests at z 51, so the shelf is 12 to the side and 22 ahead: atan(12 / 22) = 28.61
    // degrees. The same sum would give the plant atan(10 / 21), about 25.5 degrees, so its 48 can
    // only come from the exception made for it.
    const std::vector<Case> cases = {
        {"plant_002(Clone)", {-10, 0, 30}, 48, true},       // this plant always at 48 degrees
        {"Lamp(Clone)", {0, 0, 0}, 0, false},               // straight ahead, at z 0: only the turn
        {"Shelf(Clone)", {-12, 0, 51 - 22}, 28.61f, true},  // 12 to the left, 22 ahead of the rig
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oto::GameObject* model = oto::GameObject::Create(c.name);
        model->transform()->SetPosition(c.at);
        ModelGld row;
        row.Category = "3";
        bool revealed = false;
        gm->CameraFocusModel(row, model, [&] { revealed = true; });
        EXPECT_EQ(model->transform()->localScale().x, 0) << "a small model grows in later";
        ASSERT_TRUE(StepUntil([&] { return revealed; }, 600));
        // The heading must match within half a degree. The turn itself gets a full degree, as the
        // model may be revealed just before the view has quite arrived.
        EXPECT_NEAR(gm->m_CamEulrToY, c.target, 0.5f);
        EXPECT_NEAR(gm->m_CamEulrY, c.target, 1.0f);
        const oto::Vector3 rig = gm->CamRootTrans->localPosition();
        // An exact comparison with the rest position: the lamp's case must not move the rig at
        // all.
        EXPECT_EQ(rig != oto::Vector3(0, 22, 51), c.rigMoves) << rig.x << " " << rig.y << " " << rig.z;
        // The callback comes before the focus is over; input stays off until the model has grown
        // in.
        ASSERT_TRUE(StepUntil([&] { return gm->m_EventSystem->enabled(); }, 300)) << "input comes back";
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, 1);
        // Without this wait the lamp's case would start with the rig still on its way back from
        // the plant and fail the exact comparison.
        Step(40);  // the rig goes back
    }

    // A model that goes while the view turns ends the wait at once.
    oto::GameObject* gone = oto::GameObject::Create("Gone");
    gone->transform()->SetPosition({15, 0, 20});
    bool revealed = false;
    gm->CameraFocusModel(ModelGld{}, gone, [&] { revealed = true; });
    Step(2);
    oto::Destroy(gone);
    // Five frames, against the 600 allowed for a full turn, so the callback must come from the
    // model's loss and not from the turn running its course.
    ASSERT_TRUE(StepUntil([&] { return revealed; }, 5));
}

// Preparing a level has to cancel the tool sequence still running for the old one. A sequence left
// alive would end a level that nobody has played, store level 5 as current and book a reward.
TEST_F(GameManagerFlowTest, ALevelPreparedAgainStopsTheOldLevelsToolSequence) {
    LaunchAt(3);
    GameManager* gm = Gm();
    StartLevel();
    Tool()->done = true;
    // Called directly because FinishCurrentTool waits until the effect is over, and this test has
    // to interrupt it halfway.
    gm->CheckAllFinished();
    Step(10);
    ASSERT_TRUE(gm->ProcessToolEffect);
    EXPECT_FALSE(gm->m_EventSystem->enabled()) << "input is off while the tool-finished effect runs";
    // A skip video's reward arriving now prepares level 4, a level of one tool.
    gm->OnSkipRvResultEvent(true);
    // As long as the other tests allow for a finished tool to end its level, so a surviving
    // sequence would have had time to do harm.
    Step(300);
    EXPECT_EQ(gm->curStatus, GameStatus::Prepare);
    EXPECT_EQ(gm->CurPlayLevel, 4);
    EXPECT_EQ(GameData::Instance().GameCurLevel(), 4) << "the old sequence did not end the new level";
    EXPECT_EQ(GameData::Instance().GetLevelRewrad(3) + GameData::Instance().GetLevelRewrad(4), 0);
    // The cancelled sequence never reaches the point where it turns input back on, so preparing
    // the level has to do that.
    EXPECT_TRUE(gm->m_EventSystem->enabled());
}

TEST_F(GameManagerFlowTest, TheLastLevelOfADayShowsItsPopupsInOrderThenTheDecorationScene) {
    for (const char* name : {"SkinPop", "DayPop"}) {
        WriteResource(
            std::string(name) + ".prefab.json",
            std::string(R"({"name": ")") + name + R"(", "components": [{"type": "NuvPopupBase"}]})");
    }
    LaunchAt(5);
    GameManager* gm = Gm();
    StartLevel();
    FinishCurrentTool();
    ASSERT_EQ(gm->curStatus, GameStatus::End);
    // What the finished screen leaves for the level end.
    GameData& data = GameData::Instance();
    // Order 0 ranks above -10, so the skin popup opens before the day popup. All three values are
    // set while the finished screen still holds up the level end, which uses them once it is
    // closed.
    data.CurUnlockSkin = NuvFramework::NuvPopQue("SkinPop", 0);
    data.CuraDayPop = NuvFramework::NuvPopQue("DayPop", -10);
    data.CurUnlockCert = 1;

    CloseFinishedScreen();
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    std::vector<std::string> opened;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(StepUntil([dialogs] { return dialogs->TopPopup() != nullptr; }, 600)) << i;
        opened.push_back(dialogs->TopPopup()->PopQue->Prefab);
        EXPECT_NE(gm->curStatus, GameStatus::SceneView) << "the decoration scene waits for the popups";
        oto::Destroy(dialogs->TopPopup()->gameObject());
        Step();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"SkinPop", "DayPop"}));
    // The certificate effect comes before the decoration scene.
    ASSERT_TRUE(StepUntil([&data] { return data.CurUnlockCert == 0; }, 60));
    EXPECT_NE(gm->curStatus, GameStatus::SceneView);
    // Two waits in a row keep the order visible: the certificate is used up first, and the state
    // changes only later.
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::SceneView; }, 300));
    // Level 6 is the first of day 2 in the table and is already set while the decoration scene is
    // shown.
    EXPECT_EQ(gm->CurPlayLevel, 6);
    EXPECT_FALSE(data.CurUnlockSkin.has_value()) << "a skin popup is shown once";
    EXPECT_FALSE(data.CuraDayPop.has_value());
    Step(60);
    EXPECT_TRUE(gm->m_EventSystem->enabled());

    NuvEvents::uiButtonClickEvent("LeaveSceneBtn");
    // No frame has run since the button event: the scene is left at once, and the next level is
    // prepared some frames later.
    EXPECT_EQ(gm->curStatus, GameStatus::None);
    ASSERT_TRUE(StepUntil([gm] { return gm->curStatus == GameStatus::Prepare; }, 120));
    EXPECT_EQ(NuvAnalysis::NuvAnalysisManager::Instance()->CurPagePlace, "Level6_Pre_Level");
}

TEST_F(GameManagerFlowTest, TheHandHintAppearsAfterItsDelayAndRepeatsUntilStopped) {
    LaunchAt(1);
    GameManager* gm = Gm();
    if (!gm->UiHandTipAnim) GTEST_SKIP() << "the scene has no hand hint";
    oto::Transform* hand = gm->UiHandTipAnim->transform();
    // The hint is switched on and off at the parent, while the movement is read from the hand
    // below it.
    oto::GameObject* hint = hand->parent()->gameObject();

    gm->HandType = HandTipType::UpDown;
    gm->PlayHandTipAnim(0.5f);
    // The hand is put at its starting height right away, though the hint is still hidden.
    EXPECT_FLOAT_EQ(hand->localPosition().y, 150);
    Step(20);
    EXPECT_FALSE(hint->activeSelf()) << "hidden during the delay";
    // The first 20 frames lie within the half second of delay; 40 frames are past it.
    Step(20);
    EXPECT_TRUE(hint->activeSelf());
    if (!gm->TipImages.empty() && gm->TipImages[0]) {
        EXPECT_FALSE(gm->TipImages[0]->activeSelf());
    }
    EXPECT_LT(hand->localPosition().y, 150);
    Step(60);
    EXPECT_GT(hand->localPosition().y, -50) << "a second pass started from the top";

    gm->StopHandTipAnim();
    // Hiding the hint is not enough: the movement has to stop as well, so the height is compared
    // again ten frames later.
    const float stoppedAt = hand->localPosition().y;
    Step(10);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(hand->localPosition().y, stoppedAt);
}

namespace {

// A spoon that, when its obstacles are made, casts the ray that seats a lump on the canal wall.
class CanalProbeTool : public RecordingTool {
  public:
    // Static, because the game creates the tool itself and casts the ray before the test could get
    // hold of the object. The test has to reset both counters.
    static inline int hits = 0;
    static inline int casts = 0;
    void InitObstacles(const LevelGld& /*pLevelGld*/) override {
        // Counted apart from the hits, so that a ray that missed can be told from obstacles that
        // were never made.
        ++casts;
        // The ray goes straight down from y 64.44 for 100 units, and the mask 1 << 4 lets it hit
        // layer 4 only.
        if (oto::Physics::Raycast({3.32f, 64.44f, -75.0f}, {0, -1, 0}, 100.0f, 1 << 4)) ++hits;
    }
};

}  // namespace

// The canal's obstacles are made while the outer ear is shown; they are still seated on the
// canal's wall, and the canal stays hidden until the camera moves in.
TEST_F(GameManagerFlowTest, CanalObstaclesAreMadeWhileTheCanalCanBeHit) {
    // The type must be registered before the level creates its tools, or the name in the template
    // could not be resolved.
    oto::ComponentRegistry::Instance().Register<CanalProbeTool>("CanalProbeTool");
    CanalProbeTool::hits = CanalProbeTool::casts = 0;
    // Replaces the RecordingTool template that SetUp wrote for the spoon, and has to come before
    // the launch loads it.
    WriteResource("Tool_Spoon_001.prefab.json",
                  R"({"name": "Tool_Spoon_001", "components": [{"type": "CanalProbeTool"}]})");
    LaunchAt(1);
    ASSERT_TRUE(Gm()->EarInModel);
    EXPECT_FALSE(Gm()->EarInModel->activeSelf());
    NuvEvents::uiButtonClickEvent("StartBtn");
    // Two frames are enough to make the obstacles but far too few for the camera to reach the ear.
    Step(2);
    EXPECT_EQ(CanalProbeTool::casts, 1);
    EXPECT_EQ(CanalProbeTool::hits, 1) << "the seating ray found no canal wall";
    EXPECT_FALSE(Gm()->EarInModel->activeSelf()) << "the canal shows only once the camera moves in";
}

// Placed at once after the approach tween: the tween's own last step must not put the camera
// back where the approach ended.
TEST_F(GameManagerFlowTest, TheStartSequenceEndsInThePoseOfTheFirstTool) {
    struct Case {
        int level;
        oto::Vector3 rig;
        oto::Vector3 euler;
    };
    // Level 2 begins with the laser at the outer ear, level 1 with the spoon in the canal, so both
    // kinds of first pose are covered.
    for (const Case& c : {Case{2, {0.5f, 65.11f, -6.42f}, {-2, 180, 0}},
                          Case{1, {3.28f, 65.26f, -66.24f}, {6.71f, -179.864f, 1.856f}}}) {
        SCOPED_TRACE(c.level);
        LaunchAt(c.level);
        StartLevel();
        EXPECT_LT(glm::distance(Gm()->CamRootTrans->localPosition(), c.rig), 1e-3f);
        const oto::Quaternion turn = Gm()->m_MainCam->transform()->localRotation();
        // The absolute value is needed because q and -q are the same rotation. The dot product is
        // the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(turn, oto::math::Euler(c.euler))), 0.9999f);
        Relaunch();
    }
}

// The retry button works while the start sequence runs: tapped during the move into the canal,
// the new level keeps its start view instead of ending up inside the ear.
TEST_F(GameManagerFlowTest, RetryDuringTheMoveIntoTheCanalKeepsTheStartView) {
    LaunchAt(1);
    GameManager* gm = Gm();
    // Taken before the start tap, as the pose that the retry has to bring back.
    const oto::Vector3 startRig = gm->CamRootTrans->localPosition();
    NuvEvents::uiButtonClickEvent("StartBtn");
    // The approach takes 1 s; the move into the canal starts after it.
    ASSERT_TRUE(StepUntil([gm] { return glm::distance(gm->CamRootTrans->localPosition(),
                                                       oto::Vector3(0, 66.5f, -28.4f)) > 0.5f &&
                                        gm->CamRootTrans->localPosition().y > 60.0f; },
                          600))
        << "the camera never started into the canal";
    NuvEvents::uiButtonClickEvent("ResetBtn");
    // Long enough for a camera move left over from the cancelled start to show itself by pulling
    // the rig away again.
    Step(240);
    EXPECT_EQ(gm->curStatus, GameStatus::Prepare);
    EXPECT_FALSE(gm->EarInModel->activeSelf());
    EXPECT_TRUE(gm->EarOutMode->activeSelf());
    EXPECT_LT(glm::distance(gm->CamRootTrans->localPosition(), startRig), 1e-3f);
}

// The shortcut keys open their test popups; where a popup does not exist nothing is left behind.
TEST_F(GameManagerFlowTest, ShortcutKeysForMissingPopupsLeaveNothingInTheScene) {
    // The test keys open these screens; without their templates nothing may be left behind.
    // (The shipped files are linked into the copy: the links go first, nothing is written through.)
    for (const char* name : {"GameBigLevelRewardPopup", "GameRvGiftPopup", "GameUnlockToolPopup", "GameUnlockPopup",
                             "GameEndPopup", "GameFinshedPopup"}) {
        // Removing a link leaves the file it points to alone, and a name that is not in the copy
        // only returns false.
        std::filesystem::remove(oto::Resources::Root() / (std::string(name) + ".prefab.json"));
    }
    // A template loaded earlier could otherwise still be served from memory after its file is
    // gone.
    oto::Resources::ClearCache();
    LaunchAt(1);
    for (char key : {'T', 'Y', 'U', 'I'}) Gm()->ProcessDevelopmentKey(key);
    Step(2);
    // An object of this name would be what a failed popup creation left in the scene.
    EXPECT_EQ(oto::World::Current().Find("prefab is null"), nullptr);
    EXPECT_FALSE(NuvFramework::NuvDialogManager::Instance()->hasPopup());
}
