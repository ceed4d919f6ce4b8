// Reading the combination, level and model tables, made-up levels, and the table look-ups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

using Tools = std::vector<ToolType>;

class GameDataTables : public GameDataFixture {};

TEST_F(GameDataTables, ReadsCombinationsLevelsAndIcons) {
    GameData& data = Loaded();

    ASSERT_EQ(data.AllCombDic.size(), 3u);
    std::vector<std::string> order;
    for (const auto& [comb, tools] : data.AllCombDic) order.push_back(comb);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(data.GetToolsByComb("B"), (Tools{ToolType::Swab, ToolType::Clip}));
    EXPECT_EQ(data.GetToolsByComb("C"), (Tools{ToolType::Scissors, ToolType::Spoon}));

    EXPECT_EQ(data.MaxLevel(), 10);
    const auto level4 = data.GetGldByLevel(4);
    EXPECT_EQ(level4->Group, 1);
    ASSERT_EQ(level4->AllTools.size(), 2u);
    EXPECT_EQ(level4->AllTools[0].first, "B");
    EXPECT_EQ(level4->AllTools[0].second, (Tools{ToolType::Swab, ToolType::Clip}));
    EXPECT_EQ(level4->AllTools[1].first, "A");
    EXPECT_EQ(level4->GoldReward, 15);
    EXPECT_EQ(level4->GetRandomGold(), 15);
    EXPECT_EQ(level4->GoldRandomMin, 30);
    EXPECT_EQ(level4->GoldRandomMax, 60);
    EXPECT_EQ(level4->UnlockCombo, "B");
    EXPECT_EQ(data.GetGldByLevel(4), level4) << "a table level is the table's record";

    // C opens with level 2 and B with level 4. The unlock day is the day of that level, so B gives
    // 1. No level unlocks A, and both look-ups then answer 0.
    EXPECT_EQ(data.GetCombUnlockLevel("C"), 2);
    EXPECT_EQ(data.GetCombUnlockDay("B"), 1);
    EXPECT_EQ(data.GetCombUnlockLevel("A"), 0) << "a starting combination";
    EXPECT_EQ(data.GetCombUnlockDay("A"), 0);

    ASSERT_EQ(data.AllBigLevelDic.size(), 2u);
    std::vector<int> day2;
    for (const auto& level : data.AllBigLevelDic.at(2)) day2.push_back(level->Level);
    EXPECT_EQ(day2, (std::vector<int>{6, 7, 8, 9, 10}));

    struct IconCase {
        std::string got;
        std::string want;
    };
    // A name joins ico, l or s for the boolean, the icon's own name, and the number padded with
    // zeros to three digits: 2 becomes 002, while 1234 is wider and stays whole. A combination or
    // tool without an icon name leaves that part empty, hence the double underscore. Tools can be
    // given as an enum value or as text.
    const IconCase icons[] = {
        {data.GetCombIcon("A", true, 2), "ico_l_icoA_002"},
        {data.GetCombIcon("C", false, 1), "ico_s_icoC_001"},
        {data.GetCombIcon("Missing", true, 2), "ico_l__002"},
        {data.GetToolIcon(ToolType::Swab, false, 3), "ico_s_swab_003"},
        {data.GetToolIcon("Scissors", true, 1234), "ico_l_scissors_1234"},
        {data.GetToolIcon(ToolType::Sprayer, true, 1), "ico_l__001"},
    };
    for (const auto& c : icons) EXPECT_EQ(c.got, c.want);
}

TEST_F(GameDataTables, UnknownCombinationGivesAnEmptyListAndALogLine) {
    GameData& data = Loaded();
    oto::LogCapture log;
    EXPECT_TRUE(data.GetToolsByComb("Nope").empty());
    EXPECT_TRUE(log.Contains("SSSSSS 未发现组合 Nope"));
}

TEST_F(GameDataTables, ModelGroupsEnumerateInTextOrderAndModelsByOrder) {
    GameData& data = Loaded();
    std::vector<std::string> groups;
    for (const auto& [group, models] : data.AllModelDic) groups.push_back(group);
    // Group keys are text, so "10" sorts between "1" and "2". Code that needs numeric order has to
    // sort for itself.
    EXPECT_EQ(groups, (std::vector<std::string>{"1", "10", "2"}));
    std::vector<std::string> chairs;
    for (const auto& model : data.AllModelDic.at("1")) chairs.push_back(model.ModelPrefab);
    EXPECT_EQ(chairs, (std::vector<std::string>{"ChairBasic", "ChairGold", "ChairRed"}));
    const ModelGld& gold = data.AllModelDic.at("1")[1];
    EXPECT_EQ(gold.Id, "2");
    EXPECT_EQ(gold.Category, "Chair");
    EXPECT_EQ(gold.Price, 200);
    EXPECT_FALSE(gold.RvLock);
}

// A table of 120 levels, five to a day, level n paying n coins: level 120 is in day 24.
class MadeUpLevels : public GameDataFixture {
  protected:
    // An override replaces the base SetUp, so that one is called by hand before the tables are
    // written. Level 6 becomes the row 6,2,B,"1,2",6, with the range quoted because it holds a
    // comma and the last cell empty, so no level unlocks anything. Gold equals the level number,
    // so a made-up level's reward tells which row it was drawn from.
    void SetUp() override {
        GameDataFixture::SetUp();
        std::string levels = "关卡,大关,工具组合1,奖励随机范围,奖励金钱,解锁工具组合\n";
        for (int n = 1; n <= 120; ++n) {
            // Leaving out 50 gives 119 rows while the highest level stays 120, so a row count
            // cannot stand in for the last level.
            if (n == 50) continue;  // a gap
            levels += std::to_string(n) + "," + std::to_string((n - 1) / 5 + 1) + "," + (n % 2 ? "A" : "B") +
                      ",\"1,2\"," + std::to_string(n) + ",\n";
        }
        WriteTables(kCombTable, levels, kModelTable);
        Data().InitGLD();
    }
};

TEST_F(MadeUpLevels, LevelsBeyondTheTableFormDaysOfFive) {
    GameData& data = Data();
    ASSERT_EQ(data.MaxLevel(), 120);
    ASSERT_EQ(data.GetGldByLevel(120)->Group, 24);
    // The day is 24 + (level - 121) / 5 + 1 in whole numbers. For 125 that is 24 + 0 + 1 = 25, for
    // 126 it is 24 + 1 + 1 = 26, and for 1000 it is 24 + 175 + 1 = 200. The pairs sit on both
    // sides of a change of day.
    const std::pair<int, int> days[] = {{121, 25}, {125, 25}, {126, 26}, {130, 26}, {131, 27}, {1000, 200}};
    for (const auto& [level, day] : days) {
        SCOPED_TRACE(level);
        const auto made = data.GetGldByLevel(level);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Level, level);
        EXPECT_EQ(made->Group, day);
        EXPECT_EQ(data.GetDayOfLevel(level), day);
        EXPECT_TRUE(made->UnlockCombo.empty());
        EXPECT_EQ(made->AllTools.size(), 1u);
        EXPECT_EQ(made->GoldRandomMax, 2);
    }
}

TEST_F(MadeUpLevels, EachCallDrawsATableLevelBelowTheLastAfresh) {
    std::set<int> rewards;
    // With even draws from 118 levels, the chance that 3000 draws miss a given one is about 1 in
    // 100 billion, so the exact checks after the loop do not fail by bad luck in practice.
    for (int i = 0; i < 3000; ++i) {
        const auto made = Data().GetGldByLevel(121);
        rewards.insert(made->GoldReward);
        // The copied tools belong to the drawn level (odd levels play A).
        ASSERT_EQ(made->AllTools.front().first, made->GoldReward % 2 ? "A" : "B");
    }
    EXPECT_EQ(*rewards.begin(), 1);
    EXPECT_EQ(*rewards.rbegin(), 119) << "the last table level is never drawn";
    EXPECT_FALSE(rewards.contains(50)) << "a gap is never drawn";
    // Levels 1 to 119 less the gap at 50 leave 118 rewards, and all of them must turn up.
    EXPECT_EQ(rewards.size(), 118u);
    // Both results exist while they are compared, so different pointers mean two separate objects.
    // A caller that needs one stable made-up level has to keep the pointer it got.
    EXPECT_NE(Data().GetGldByLevel(121), Data().GetGldByLevel(121)) << "nothing caches a made-up level";
}

TEST_F(MadeUpLevels, AGapInTheTableIsMadeUpWithTheSameDayFormula) {
    // Here -71 / 5 truncates towards zero to -14, which gives 11. Rounding down would give -15 and
    // day 10, the day of its neighbours 46 to 49.
    const auto gap = Data().GetGldByLevel(50);
    EXPECT_EQ(gap->Level, 50);
    EXPECT_EQ(gap->Group, 11) << "24 + (50 - 121) / 5 + 1, truncated";
    EXPECT_FALSE(gap->AllTools.empty());
}

// Three table texts and what loading them must leave behind. The counts are compared exactly, but
// logged names only lines that must appear: others may be logged too, so an empty list does not
// claim silence.
struct BadTableCase {
    const char* name;
    std::string comb;
    std::string level;
    std::string model;
    std::vector<std::string> logged;
    int levels;  // levels read
    int combs;   // combinations read
    int models;  // model rows read
};

// Columns count from 0, and rows count the header as row 0, so "row 1, column 4" in an expected
// message points at the reward range of the first data row.
std::string LevelHeader() {
    return "关卡,大关,工具组合1,工具组合2,奖励随机范围,奖励金钱,解锁工具组合\n";
}

const std::vector<BadTableCase>& BadTables() {
    // The counts show how far a fault spreads. A missing day column loses every level but leaves 3
    // combinations and 6 models. A bad level cell loses one row: of 1, x2, 0 and 3 only 1 and 3
    // stay, so 2. A bad range costs no row. Empty cells differ by table: an empty combination cell
    // stops the reading, so B after it is not read and the count is 1, while an empty level cell
    // skips its row and level 3 is still read.
    static const std::vector<BadTableCase> cases = {
        {"level table without a day column",
         GameDataFixture::kCombTable,
         "关卡,工具组合1,奖励随机范围,奖励金钱,解锁工具组合\n1,A,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"has no column \"大关\""},
         0,
         3,
         6},
        {"level table without combination columns",
         GameDataFixture::kCombTable,
         "关卡,大关,奖励金钱\n1,1,10\n",
         GameDataFixture::kModelTable,
         {"注意表格内没给关键字[组合]，导致没有工具配置！！！"},
         0,
         3,
         6},
        {"a level that is not a number, and one below 1",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1,A,,\"1,2\",10,\nx2,1,A,,\"1,2\",10,\n0,1,A,,\"1,2\",10,\n3,1,A,,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"row 2, column 0: the level \"x2\"", "row 3, column 0: the level \"0\""},
         2,
         3,
         6},
        {"a day that is not a number",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1,A,,\"1,2\",10,\n2,one,A,,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"row 2, column 1: the day \"one\""},
         1,
         3,
         6},
        {"an unknown tool and the Null tool are skipped, the rest of the combination stays",
         "工具组合,包含工具1,包含工具2,组合的图标\nA,Spork,Spoon,a\nB,Null,,b\n",
         LevelHeader() + "1,1,A,B,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"row 1, column 1: \"Spork\" is not a tool", "row 2, column 1: \"Null\" is not a tool"},
         1,
         2,
         6},
        {"a duplicate tool in a combination",
         "工具组合,包含工具1,包含工具2,组合的图标\nA,Spoon,Spoon,a\n",
         LevelHeader() + "1,1,A,,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"A 已经包含工具： Spoon"},
         1,
         1,
         6},
        {"combination table without tool columns",
         "工具组合,组合的图标\nA,a\n",
         LevelHeader() + "1,1,A,,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"注意表格内没给关键字[组合]，导致没有工具配置！！！", "SSSSSS 未发现组合 A"},
         1,
         0,
         6},
        {"a reward range without a comma",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1,A,,30,10,\n",
         GameDataFixture::kModelTable,
         {"row 1, column 4: the reward range \"30\" has no comma"},
         1,
         3,
         6},
        {"a level naming one combination twice",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1,A,A,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {"row 1, column 3: level 1 names A twice"},
         1,
         3,
         6},
        {"a level listed twice",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1,A,,\"1,2\",10,\n1,2,B,,\"1,2\",99,\n",
         GameDataFixture::kModelTable,
         {"row 2, column 0: level 1 is already in the table"},
         1,
         3,
         6},
        {"an empty level cell skips only its row; an empty combination cell ends the list",
         "工具组合,包含工具1,组合的图标\nA,Spoon,a\n,,\nB,Swab,b\n",
         LevelHeader() + "1,1,A,,\"1,2\",10,\n,1,A,,\"1,2\",10,\n\n3,1,A,,\"1,2\",10,\n",
         GameDataFixture::kModelTable,
         {},
         2,
         1,
         6},
        {"short rows and a model table without a price column",
         GameDataFixture::kCombTable,
         LevelHeader() + "1,1\n2,1,A\n",
         "模型id,模型分类,模型名字,场景分组,组内顺序\n0,Chair,ChairBasic,1,0\n",
         {"has no column \"售卖价格\""},
         2,
         3,
         0},
        {"no tables at all", "", "", "", {"注意表格内没给关键字[组合]，导致没有工具配置！！！"}, 0, 0, 0},
    };
    return cases;
}

TEST_F(GameDataTables, BadInputIsLoggedAndSkipped) {
    for (const auto& c : BadTables()) {
        SCOPED_TRACE(c.name);
        // The test framework sets up before the body and tears down after it, so this order keeps
        // the calls paired and gives each case a fresh fixture.
        TearDown();
        SetUp();
        WriteTables(c.comb, c.level, c.model);
        oto::LogCapture log;
        Data().InitGLD();
        for (const auto& line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_EQ(static_cast<int>(Data().AllLevelDic.size()), c.levels);
        EXPECT_EQ(static_cast<int>(Data().AllCombDic.size()), c.combs);
        int models = 0;
        for (const auto& [group, list] : Data().AllModelDic) models += static_cast<int>(list.size());
        EXPECT_EQ(models, c.models);
        // Whatever was read, every look-up still answers.
        Data().InitSkinData();
        EXPECT_NE(Data().GetGldByLevel(1), nullptr);
        EXPECT_NE(Data().GetGldByLevel(500), nullptr);
        (void)Data().GetDayReward(500);
        (void)Data().IsDayEnd(1);
    }
}

TEST_F(GameDataTables, BadCellsKeepTheRestOfTheirRow) {
    // Zed is not in the combination table, 30 has no comma and lots is not a number. Each cell
    // falls back on its own, and the C in the last one is still read.
    WriteTables(kCombTable, LevelHeader() + "1,1,A,Zed,30,lots,C\n", kModelTable);
    Data().InitGLD();
    const auto level = Data().GetGldByLevel(1);
    ASSERT_EQ(level->AllTools.size(), 2u);
    EXPECT_TRUE(level->AllTools[1].second.empty()) << "a combination the table lacks has no tools";
    EXPECT_EQ(level->GoldReward, 0) << "a tolerant number that does not parse";
    // Without its comma the whole range is dropped; the 30 is not kept as a minimum.
    EXPECT_EQ(level->GoldRandomMin, 0);
    EXPECT_EQ(level->UnlockCombo, "C");
}

TEST_F(GameDataTables, LoadingTwiceGivesTheSameTables) {
    GameData& data = Loaded();
    // The tables are already filled at this point. The lists by day and by model group would grow
    // to 10 and 6 if this second call added to them instead of starting again.
    data.InitGLD();
    EXPECT_EQ(data.AllCombDic.size(), 3u);
    EXPECT_EQ(data.AllLevelDic.size(), 10u);
    EXPECT_EQ(data.AllBigLevelDic.at(1).size(), 5u);
    EXPECT_EQ(data.AllModelDic.at("1").size(), 3u);
    EXPECT_EQ(data.UnlockedModels.size(), 3u);
}

}  // namespace
