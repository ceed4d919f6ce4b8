#pragma once
// A launch of the game into the game scene with a level table of the test's own, stand-in
// tools that record what the game manager asks of them and a stand-in ad network. The shipped
// resources are linked in, except the tables (written by the test), the tool templates
// (RecordingTool for the tools listed in kRecordedTools; every other tool has no template) and
// the appInfo document, whose preloaded objects are only the ad network (FakeAdsProvider under
// the ad manager, nothing ready until the test says so).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MainLoop.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"
#include "src/ui/NuvCommButtonView.h"
#include "tests/src/ads/FakeAdsProvider.h"
#include "tests/support/GameTestFixture.h"

// A tool that counts the manager's calls and finishes when told to.
class RecordingTool : public GameToolHandler {
  public:
    int shows = 0;
    int hides = 0;
    int readies = 0;
    int presses = 0;
    int drags = 0;
    bool done = false;

    void InitObstacles(const LevelGld& /*pLevelGld*/) override {}
    void Show(int /*pStep*/) override { ++shows; }
    void Hide(int /*pStep*/) override { ++hides; }
    void ReadyToShow() override { ++readies; }
    void ProcessPress(bool /*pDown*/, const oto::PointerEventData& /*pData*/) override { ++presses; }
    void ProcessDrag(int /*pStatus*/, const oto::PointerEventData& /*pData*/) override { ++drags; }
    bool IsFinished() override { return done; }
};

class GameManagerFixture : public GameTestFixture {
  protected:
    // Combinations; Clip_c's tool has no template.
    static constexpr const char* kCombTable =
        "工具组合,包含工具1,包含工具2,组合的图标,,所有道具,单个道具图标\n"
        "Spoon_c,Spoon,,spoon,,Spoon,spoon\n"
        "Laser_c,LaserOutEar,,laser,,LaserOutEar,laser\n"
        "Swab_c,Swab,Swab,swab,,Swab,swab\n"
        "Clip_c,Clip,,clip,,Clip,clip\n";
    // Day 1: levels 1 to 5, day 2: levels 6 to 7.
    static constexpr const char* kLevelTable =
        "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n"
        "1,1,Spoon_c,,\"10,20\",10,\n"
        "2,1,Spoon_c,Laser_c,\"10,20\",20,\n"
        "3,1,Clip_c,Spoon_c,\"10,20\",30,\n"
        "4,1,Spoon_c,,\"10,20\",40,\n"
        "5,1,Spoon_c,,\"10,20\",50,\n"
        "6,2,Spoon_c,,\"10,20\",60,\n"
        "7,2,Spoon_c,,\"10,20\",70,\n";
    static inline const std::vector<std::string> kRecordedTools{"Spoon", "LaserOutEar", "Swab"};

    // Set before SetUp: the shipped level-finished screen instead of its stand-in.
    bool realFinishedScreen = false;

    void SetUp() override {
        GameTestFixture::SetUp();
        oto::ComponentRegistry::Instance().Register<RecordingTool>("RecordingTool");
        oto::ComponentRegistry::Instance().Register<FakeAdsProvider>("FakeAdsProvider");
        oto::MainLoop::Clear();
        UseResourceCopy({});
        LinkShippedResources();
        WriteResource("_GLD/CombGLD_Android.csv", kCombTable);
        WriteResource("_GLD/LevelGLD_Android.csv", kLevelTable);
        for (const std::string& tool : kRecordedTools) {
            WriteResource(
                "Tool_" + tool + "_001.prefab.json",
                R"({"name": "Tool_)" + tool + R"(_001", "components": [{"type": "RecordingTool"}]})");
        }
        // The level-finished screen has its own tests; here a plain screen stands in for it, so
        // that the manager's flow around it is seen alone (unless the test is about the screen).
        if (realFinishedScreen) {
            std::filesystem::create_symlink(ShippedResources() / "GameFinshedPopup.prefab.json",
                                            oto::Resources::Root() / "GameFinshedPopup.prefab.json");
        } else {
            WriteResource("GameFinshedPopup.prefab.json",
                          R"({"name": "GameFinshedPopup", "components": [{"type": "NuvPopupBase"}]})");
        }
        WriteResource("FakeAdNetwork.prefab.json",
                      R"({"name": "FakeAdNetwork", "components": [{"type": "FakeAdsProvider"}]})");
        SelectChannel(MultiPlatformType::Brisel);
    }
    void TearDown() override {
        oto::MainLoop::Clear();
        GameTestFixture::TearDown();
    }

    // The stand-in ad network under the ad manager, or null before the service root exists.
    static FakeAdsProvider* AdNetwork() {
        NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
        return ads != nullptr ? ads->GetComponentInChildren<FakeAdsProvider>(true) : nullptr;
    }
    // Presses a named button of the scene as a finger would, past the buttons' cool-down.
    void PressButton(const std::string& pName) {
        EXPECT_TRUE(NuvFramework::NuvCommButtonView::ClickByName(pName)) << "no button " << pName;
        Step(10);
    }

    // Starts the game at `level` and runs until the level waits for the start tap.
    void LaunchAt(int level) {
        GameData::Instance().SetGameCurLevel(level);
        LaunchStartScene();
        ASSERT_TRUE(StepUntil([] { return Gm() != nullptr && Gm()->curStatus == GameStatus::Prepare; }, 1500))
            << "the game scene's manager never became ready";
    }

    static GameManager* Gm() { return GameManager::Instance(); }

    static RecordingTool* Tool(int comb = -1, int tool = -1) {
        GameManager* gm = Gm();
        if (gm == nullptr) return nullptr;
        if (comb < 0) return dynamic_cast<RecordingTool*>(gm->CurrentTool());
        auto it = gm->AllTools.find(gm->CombList.at(static_cast<std::size_t>(comb)));
        if (it == gm->AllTools.end() || tool >= static_cast<int>(it->second.size())) return nullptr;
        return dynamic_cast<RecordingTool*>(it->second[static_cast<std::size_t>(tool)].get());
    }

    // Taps start and runs until the first tool can be used.
    void StartLevel() {
        NuvEvents::uiButtonClickEvent("StartBtn");
        ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Play; }, 900))
            << "the level never started";
    }

    // Runs until the level-finished screen is up and closes it, as its continue button would.
    void CloseFinishedScreen() {
        auto* dialogs = NuvFramework::NuvDialogManager::Instance();
        ASSERT_TRUE(StepUntil([dialogs] { return dialogs->TopPopup() != nullptr; }, 900)) << "no level-finished screen";
        ASSERT_EQ(dialogs->TopPopup()->gameObject()->name(), "GameFinshedPopup(Clone)");
        oto::Destroy(dialogs->TopPopup()->gameObject());
        Step();
    }

    // Finishes the current tool and runs until the manager has moved on.
    void FinishCurrentTool() {
        RecordingTool* tool = Tool();
        ASSERT_NE(tool, nullptr);
        tool->done = true;
        Gm()->CheckAllFinished();
        ASSERT_TRUE(StepUntil([] { return !Gm()->ProcessToolEffect; }, 900));
    }


  private:
    // Everything shipped but the tables and the tool templates, linked (never written through).
    void LinkShippedResources() {
        namespace fs = std::filesystem;
        const fs::path root = TempDir() / "resources";
        for (const auto& entry : fs::directory_iterator(ShippedResources())) {
            const std::string name = entry.path().filename().string();
            if (name == "_GLD" || name == "Scenes" || name == "appInfo.json" || name == "GameFinshedPopup.prefab.json" ||
                name.rfind("Tool_", 0) == 0)
                continue;
            fs::create_symlink(entry.path(), root / name);
        }
        std::ifstream appInfoIn(ShippedResources() / "appInfo.json");
        nlohmann::json appInfo = nlohmann::json::parse(appInfoIn, nullptr, false);
        appInfo["PreLoadPrefabs"] = nlohmann::json::array({"FakeAdNetwork"});
        std::ofstream(root / "appInfo.json") << appInfo.dump(2);
        fs::create_directories(root / "_GLD");
        fs::copy_file(ShippedResources() / "_GLD" / "ModelGld.csv", root / "_GLD" / "ModelGld.csv");
        fs::create_directories(root / "Scenes");
        fs::copy_file(ShippedResources() / "Scenes" / "StartScene.scene.json",
                      root / "Scenes" / "StartScene.scene.json");
        // The game scene as shipped; a scene that does not carry its manager yet gets one.
        std::ifstream in(ShippedResources() / "Scenes" / "GameScene.scene.json");
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        bool hasManager = false;
        for (const auto& o : scene["objects"])
            hasManager = hasManager || o.value("name", "") == "GameManager";
        if (!hasManager) {
            const auto ref = [](const std::string& path) { return nlohmann::json{{"ref", path}}; };
            scene["objects"].push_back(
                {{"name", "GameManager"},
                 {"components",
                  {{{"type", "GameManager"},
                    {"CamRotateRoot", ref("CamRotateRoot")},
                    {"CamRootTrans", ref("CamRotateRoot/CameraRoot")},
                    {"m_MainCam", ref("CamRotateRoot/CameraRoot/Main Camera")},
                    {"EarOutMode", ref("EarOutMode")},
                    {"EarInModel", ref("EarInModel")},
                    {"ObstaclesParentOutEar", ref("ObstaclesParentOutEar")},
                    {"ObstaclesParentInEar", ref("ObstaclesParentInEar")},
                    {"ToolsParent", ref("ToolsParent")},
                    {"LightInEars", {ref("LightInEarDark"), ref("LightInEarNormal")}}}}}});
        }
        std::ofstream(root / "Scenes" / "GameScene.scene.json") << scene.dump();
    }
};
