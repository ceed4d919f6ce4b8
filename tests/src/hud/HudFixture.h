#pragma once
// A launch with small tables and small HUD templates of the test's own: the HUD object with its
// parents, and the item templates the HUD creates (day-bar marker, certificate, decoration
// button, tool icon, coin), each with its fields wired by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/data/GameData.h"
#include "src/hud/GameUiControl.h"
#include "tests/support/GameTestFixture.h"

class HudFixture : public GameTestFixture {
  public:
    // Days 1 (levels 1-5) and 2 (6-10); level 2 unlocks C, level 4 unlocks B.
    static constexpr const char* kCombTable =
        "工具组合,包含工具1,包含工具2,组合的图标,,所有道具,单个道具图标\n"
        "A,Spoon,,icoA,,Spoon,spoon\n"
        "B,Swab,,icoB,,Swab,swab\n"
        "C,Clip,,icoC,,Clip,clip\n";
    static constexpr const char* kLevelTable =
        "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n"
        "1,1,A,,\"30,60\",10,\n"
        "2,1,A,,\"30,60\",12,C\n"
        "3,1,A,,\"30,60\",15,\n"
        "4,1,B,,\"30,60\",15,B\n"
        "5,1,A,,\"30,60\",20,\n"
        "6,2,A,,\"40,80\",21,\n"
        "7,2,C,,\"40,80\",22,\n"
        "8,2,A,,\"40,80\",23,\n"
        "9,2,B,,\"40,80\",24,\n"
        "10,2,A,,\"40,80\",25,\n";
    // Groups "1", "2", "3": a free model each and priced ones after it.
    static constexpr const char* kModelTable =
        "模型id,模型分类,模型名字,场景分组,组内顺序,售卖价格\n"
        "0,Chair,ChairBasic,1,0,0\n"
        "1,Chair,ChairRed,1,1,300\n"
        "2,Chair,ChairGold,1,2,300\n"
        "3,Chair,ChairBlue,1,3,300\n"
        "0,Lamp,LampBasic,2,0,0\n"
        "4,Lamp,LampTall,2,1,200\n"
        "0,Plant,PlantSmall,3,0,0\n"
        "5,Plant,PlantBig,3,1,100\n";

  protected:
    void SetUp() override;

    // A level table of pLevels levels, five to a day.
    static std::string LevelTableOf(int pLevels);
    void LoadTables(const std::string& pLevel = kLevelTable, const std::string& pModel = kModelTable);
    // The HUD object, started (its first frame has run).
    GameUiControl* MakeHud();
    // A dialog manager whose screen layer the coins fly in.
    oto::GameObject* MakeDialogManager();

    static std::string SpritePath(const oto::GameObject* pObject);
};
