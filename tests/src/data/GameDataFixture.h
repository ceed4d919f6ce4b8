/*
 * Gives each GameData test its own temporary tree, with resources under res and records under
 * data, and points the global resource root and data folder at it. Tests write their tables, then
 * reach the GameData singleton through Data(), or through Loaded() when the standard tables will
 * do. Record files are read and written straight on disk, so a test can plant a damaged record
 * before GameData looks at it or check what was saved. The former paths are noted in SetUp and
 * restored in TearDown, because the settings are shared by the whole process.
 */
#pragma once
// A throw-away world for the game data: a resource folder with the tables a test writes, a data
// folder for the record files, a fresh in-memory key-value store and a fresh GameData. Everything
// is put back afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameData.h"

class GameDataFixture : public testing::Test {
  public:
    // Combinations A (no unlock level), B (unlocked by level 4) and C (by level 2). Days 1 and
    // 2 have five levels each; day 1 pays 10, 12, 15, 15 and 20. Model groups "1", "10", "2".
    static constexpr const char* kCombTable =
        "工具组合,包含工具1,包含工具2,组合的图标,,所有道具,单个道具图标\n"
        "A,Spoon,,icoA,,Spoon,spoon\n"
        "B,Swab,Clip,icoB,,Swab,swab\n"
        "C,Scissors,Spoon,icoC,,Clip,clip\n"
        ",,,,,Scissors,scissors\n";
    // The reward ranges contain a comma, so they are quoted to stay a single CSV field.
    static constexpr const char* kLevelTable =
        "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n"
        "1,1,A,,\"30,60\",10,\n"
        "2,1,A,C,\"30,60\",12,C\n"
        "3,1,A,,\"30,60\",15,\n"
        "4,1,B,A,\"30,60\",15,B\n"
        "5,1,A,,\"30,60\",20,\n"
        "6,2,A,B,\"40,80\",21,\n"
        "7,2,C,,\"40,80\",22,\n"
        "8,2,A,,\"40,80\",23,\n"
        "9,2,B,,\"40,80\",24,\n"
        "10,2,A,C,\"40,80\",25,\n";
    // ChairRed has order 2 but stands before ChairGold with order 1, so a test can tell sorting by
    // order from plain table order. Each group has one row with id 0, order 0 and price 0, the
    // model a new player starts with.
    static constexpr const char* kModelTable =
        "模型id,模型分类,模型名字,场景分组,组内顺序,售卖价格\n"
        "0,Chair,ChairBasic,1,0,0\n"
        "1,Chair,ChairRed,1,2,100\n"
        "2,Chair,ChairGold,1,1,200\n"
        "0,Lamp,LampBasic,10,0,0\n"
        "3,Lamp,LampTall,10,1,50\n"
        "0,Plant,PlantSmall,2,0,0\n";

  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "oto_gamedata_XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the buffer, so the string holds the real path only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Root = pattern;
        std::filesystem::create_directories(m_Root / "res" / "_GLD");
        // Both old paths have to be read before the new ones are set, or TearDown would restore
        // the temporary ones.
        m_OldResources = oto::Resources::Root();
        m_OldData = oto::Application::persistentDataPath();
        oto::Resources::SetRoot(m_Root / "res");
        ASSERT_TRUE(oto::Application::ChooseDataFolder((m_Root / "data").string()));
        oto::PlayerPrefs::Close();  // the next use makes a fresh in-memory store
        // Reset once the new paths are in force, so the next use of GameData starts from them.
        GameData::ResetInstance();
        // A fixed seed makes random results repeat from run to run.
        oto::Random::InitState(20240601u);
    }

    void TearDown() override {
        GameData::ResetInstance();
        oto::PlayerPrefs::Close();
        oto::Resources::SetRoot(m_OldResources);
        oto::Application::ChooseDataFolder(m_OldData);
        std::error_code error;
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not break the teardown.
        std::filesystem::remove_all(m_Root, error);
    }

    void WriteResource(const std::string& pRelative, const std::string& pText) {
        const auto path = m_Root / "res" / pRelative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the cache is cleared.
        std::ofstream(path, std::ios::binary) << pText;
        // Without this, a resource read earlier under the same name could be served with its old
        // text.
        oto::Resources::ClearCache();
    }

    void WriteTables(const std::string& pComb = kCombTable, const std::string& pLevel = kLevelTable,
                     const std::string& pModel = kModelTable) {
        // Passing an empty text leaves that table unwritten, which lets a test run with a table
        // absent.
        if (!pComb.empty()) WriteResource("_GLD/CombGLD_Android.csv", pComb);
        if (!pLevel.empty()) WriteResource("_GLD/LevelGLD_Android.csv", pLevel);
        if (!pModel.empty()) WriteResource("_GLD/ModelGld.csv", pModel);
    }

    // Writes the standard tables and loads them.
    GameData& Loaded() {
        WriteTables();
        Data().InitGLD();
        return Data();
    }

    static GameData& Data() { return GameData::Instance(); }

    [[nodiscard]] std::string DataPath(const std::string& pName) const {
        return (m_Root / "data" / pName).string();
    }

    [[nodiscard]] std::string ReadData(const std::string& pName) const {
        // A file that cannot be opened reads as an empty string, so use DataExists to tell an
        // absent record from an empty one.
        std::ifstream in(DataPath(pName), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteData(const std::string& pName, const std::string& pText) const {
        // Replaces the whole file without telling GameData, so write a record before the code
        // under test first reads it.
        std::ofstream(DataPath(pName), std::ios::binary) << pText;
    }

    [[nodiscard]] bool DataExists(const std::string& pName) const {
        return std::filesystem::exists(DataPath(pName));
    }

    std::filesystem::path m_Root;

  private:
    std::filesystem::path m_OldResources;
    std::string m_OldData;
};
