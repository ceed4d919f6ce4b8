#pragma once
// The game scene with the reward screens as shipped, over tables of the test's own: seven
// combinations unlocking at different levels (the cabinet sorts them into rows of 3, 3 and 1),
// and two days (levels 1 to 5 paying 10, 12, 15, 15 and 20, levels 6 and 7). Screens are opened
// as the game opens them; videos come from the stand-in ad network; events are read back from
// the analytics record with their parameters.
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopQue.h"
#include "tests/src/gameplay/GameManagerFixture.h"

class RewardScreensFixture : public GameManagerFixture {
  protected:
    using Params = std::map<std::string, std::string>;

    // Sorted by unlock level: Spoon_c and Scis_c (no level), Swab_c (1), Spray_c (2), Laser_c (4),
    // Clip_c (6), Needle_c (7).
    static constexpr const char* kCombs =
        "工具组合,包含工具1,包含工具2,组合的图标,,所有道具,单个道具图标\n"
        "Spoon_c,Spoon,,spoon,,Spoon,spoon\n"
        "Clip_c,Clip,,tweezers,,Clip,tweezers\n"
        "Swab_c,Swab,,swab,,Swab,swab\n"
        "Laser_c,LaserOutEar,,laser_out,,LaserOutEar,laser_out\n"
        "Scis_c,Scissors,,scissors,,Scissors,scissors\n"
        "Needle_c,NeedlePimple,,pimple_needle,,NeedlePimple,pimple_needle\n"
        "Spray_c,Sprayer,,sprayer,,Sprayer,sprayer\n";
    static constexpr const char* kLevels =
        "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n"
        "1,1,Spoon_c,,\"10,20\",10,Swab_c\n"
        "2,1,Spoon_c,,\"10,20\",12,Spray_c\n"
        "3,1,Swab_c,,\"10,20\",15,\n"
        "4,1,Spoon_c,,\"10,20\",15,Laser_c\n"
        "5,1,Spoon_c,,\"10,20\",20,\n"
        "6,2,Spoon_c,,\"10,20\",20,Clip_c\n"
        "7,2,Spoon_c,,\"10,20\",20,Needle_c\n";

    void SetUp() override {
        GameManagerFixture::SetUp();
        WriteResource("_GLD/CombGLD_Android.csv", kCombs);
        WriteResource("_GLD/LevelGLD_Android.csv", kLevels);
        // The 3D views of the test's spoon combination, made of the shipped spoon skins.
        for (int skin = 1; skin <= 3; ++skin) {
            const std::string n = "00" + std::to_string(skin);
            WriteResource(
                "3D_UI/Prefabs/Spoon_c_" + n + ".prefab.json",
                R"({"name": "Spoon_c_)" + n + R"(", "children": [{"prefab": "_Skins/Spoon_)" + n + R"("}]})");
        }
    }

    // Opens a screen as the game does, with its request, and runs until it has come in.
    template <class T>
    T* Open(const std::string& pPath, std::optional<NuvFramework::NuvPopQue> pQue = std::nullopt) {
        T* popup = NuvFramework::NuvDialogManager::Instance()->CreatePopup<T>(pPath);
        EXPECT_NE(popup, nullptr) << "no screen " << pPath;
        if (popup == nullptr) return nullptr;
        if (pQue) popup->PopQue = *pQue;
        Step(40);
        return popup;
    }
    static bool AnyPopupOpen() { return NuvFramework::NuvDialogManager::Instance()->hasPopup(); }
    // The topmost screen as T, or null.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(NuvFramework::NuvDialogManager::Instance()->TopPopup());
    }

    // A video ready at the stand-in network, answered with pReward as soon as it is shown.
    void OfferVideo(bool pReward) {
        FakeAdsProvider* network = AdNetwork();
        ASSERT_NE(network, nullptr);
        network->rvReady = true;
        network->autoFinishRv = true;
        network->autoRvReward = pReward;
    }
    // Presses a video button and runs until its result has come back (the ad manager waits for
    // the close and two frame ends).
    void WatchVideo(const std::string& pButton) {
        EXPECT_TRUE(NuvFramework::NuvCommButtonView::ClickByName(pButton)) << "no button " << pButton;
        Step(150);
    }

    // The recorded events of that name, in order, with their parameters.
    std::vector<Params> Events(const std::string& pName) const {
        std::vector<Params> found;
        std::ifstream in(TempDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object() || j.value("event", "") != pName) continue;
            Params params;
            if (j.contains("params")) {
                for (const auto& [key, value] : j["params"].items()) params[key] = value.get<std::string>();
            }
            found.push_back(params);
        }
        return found;
    }
};
