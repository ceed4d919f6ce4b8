#pragma once
// The game scene with a level table of the screens' own and stand-ins for the popups that follow
// the level-end screens (each announces itself and stays until the test closes it). Level 1
// unlocks the laser, level 3 the swab and ends day 1; from level 4 on every combination is
// unlocked; level 6 ends day 2. Level 2 plays the spoon and then the swab.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameData.h"
#include "src/data/NuvKeys.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/screens/GameEndPopup.h"
#include "src/screens/GameFinshedPopup.h"
#include "src/screens/RegisterScreenComponents.h"
#include "src/ui/NuvDialogManager.h"
#include "tests/src/gameplay/GameManagerFixture.h"

class ScreensFixture : public GameManagerFixture {
  protected:
    static constexpr const char* kScreenCombs =
        "工具组合,包含工具1,包含工具2,组合的图标,,所有道具,单个道具图标\n"
        "Spoon_dry_earwax,Spoon,,spoon,,Spoon,spoon\n"
        "Laser_Scar_OutEar,LaserOutEar,,laser_out,,LaserOutEar,laser_out\n"
        "Swab_wet_earwax,Swab,,swab,,Swab,swab\n";
    static constexpr const char* kScreenLevels =
        "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n"
        "1,1,Spoon_dry_earwax,,\"10,20\",20,Laser_Scar_OutEar\n"
        "2,1,Spoon_dry_earwax,Swab_wet_earwax,\"10,20\",25,\n"
        "3,1,Spoon_dry_earwax,,\"10,20\",30,Swab_wet_earwax\n"
        "4,2,Spoon_dry_earwax,,\"10,20\",40,\n"
        "5,2,Spoon_dry_earwax,,\"10,20\",50,\n"
        "6,2,Spoon_dry_earwax,,\"10,20\",60,\n";
    static inline const std::vector<std::string> kFollowUps{"GameUnlockToolPopup", "GameRvGiftPopup",
                                                            "GameBigLevelRewardPopup"};

    void SetUp() override {
        realFinishedScreen = true;
        GameManagerFixture::SetUp();
        ResetScreenStatics();
        Replace("_GLD/CombGLD_Android.csv", kScreenCombs);
        Replace("_GLD/LevelGLD_Android.csv", kScreenLevels);
        for (const std::string& name : kFollowUps) {
            Replace(name + ".prefab.json", R"({"name": ")" + name +
                                               R"(", "components": [{"type": "NuvPopupBase", "popupKey": ")" +
                                               name + R"("}]})");
        }
        NuvEvents::popupShowedEvent.Add(this, 30, [this](const std::string& key) { shown.push_back(key); });
        // Channels other than this one ask for the privacy consent first: given already.
        oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1);
        // And the first-run tutorial is done: it would be the first popup shown.
        GameData::SetCurFtueStep(12);
    }

    // Writes a resource of the test's own where the shipped one may be linked in.
    void Replace(const std::string& path, const std::string& text) {
        std::filesystem::remove(TempDir() / "resources" / path);
        WriteResource(path, text);
    }

    // Plays the level from its start panel to its end.
    void PlayLevel(int level) {
        LaunchAt(level);
        StartLevel();
        while (Gm()->curStatus == GameStatus::Play) FinishCurrentTool();
        ASSERT_EQ(Gm()->curStatus, GameStatus::End);
    }
    // The level-finished screen, once it has opened.
    static GameFinshedPopup* Finished() {
        auto* dialogs = NuvFramework::NuvDialogManager::Instance();
        return dialogs != nullptr ? dynamic_cast<GameFinshedPopup*>(dialogs->TopPopup()) : nullptr;
    }
    // Runs until the screen's buttons have come in after the show and the count.
    void WaitForButtons(GameLevelEndPopup* screen) {
        const oto::Handle<GameLevelEndPopup> life(screen);
        ASSERT_TRUE(StepUntil(
            [life] {
                return life && life->handleBackEvent && life->Reward.CurLevel > 0 &&
                       life->GoldText->text() == std::to_string(life->Reward.RewardGold);
            },
            900))
            << "the screen never got to its buttons";
    }
    void PlayToFinishedScreen(int level) {
        PlayLevel(level);
        ASSERT_TRUE(StepUntil([] { return Finished() != nullptr && Finished()->CurLevel > 0; }, 600))
            << "no level-finished screen";
    }
    // Closes each follow-up popup as it opens, until the level end has prepared the next level
    // (or entered the decoration scene).
    void CloseFollowUps() {
        auto* dialogs = NuvFramework::NuvDialogManager::Instance();
        const GameData& data = GameData::Instance();
        int quiet = 0;
        for (int i = 0; i < 6000; ++i) {
            const bool settled =
                !dialogs->hasPopup() && Gm()->m_PopQue.empty() && !data.CuraDayPop && !data.CurUnlockSkin &&
                (Gm()->curStatus == GameStatus::Prepare || Gm()->curStatus == GameStatus::SceneView);
            // The level end hands over the day reward a few frames after the next level is prepared.
            quiet = settled ? quiet + 1 : 0;
            if (quiet > 30) return;
            NuvFramework::NuvPopupBase* top = dialogs->TopPopup();
            if (top != nullptr && top->PopQue) {
                queued.push_back(*top->PopQue);
                oto::Destroy(top->gameObject());
            }
            Step();
        }
        ADD_FAILURE() << "the level end never finished";
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameTime + 0.5f)); }
    static int Gold() { return NuvKeys::GetCurrency(NuvKeys::GoldKey); }

    // Popup keys in the order the popups started, and the queue records of the follow-ups.
    std::vector<std::string> shown;
    std::vector<NuvFramework::NuvPopQue> queued;
};
