// The persisted values with their defaults and clamping, the level-reward record and the
// unlocked-model record as GameData uses them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/NuvKeys.h"
#include "src/data/RecordFile.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

using oto::PlayerPrefs;

// Adds nothing to GameDataFixture. TEST_F takes the suite's name from the class, so this empty
// subclass gives the tests a name of their own while the helpers for data files and GameData stay
// shared.
class GameDataPersistence : public GameDataFixture {};

// Nothing is written before these reads, so the numbers are the getters' own defaults. Changing
// one changes what a player without saved values starts with.
TEST_F(GameDataPersistence, AFreshInstallation) {
    GameData& data = Data();
    EXPECT_EQ(data.GameCurLevel(), 1);
    EXPECT_EQ(data.CurDay(), 1);
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 0);
    EXPECT_TRUE(GameData::EnableShake());
    EXPECT_TRUE(GameData::EnableBgMusic());
    EXPECT_TRUE(GameData::EnableEffectMusic());
    EXPECT_EQ(data.CurDoctorLevel(), 0);
    EXPECT_EQ(data.GoldCertRecord(), "_");
    EXPECT_EQ(GameData::SessionNum(), 0);
    EXPECT_EQ(GameData::TotalTime(), 0);
    EXPECT_EQ(GameData::CurFtueStep(), 0);
    EXPECT_EQ(data.UnlockSkinProgress(), 0);
    EXPECT_EQ(data.RvGiftProgress(), 0);
    // Skins count from 1, unlike the progress values above. The default matches the floor that the
    // clamping test expects, where writing 0 for Spoon stores 1.
    EXPECT_EQ(data.GetCurSkinByType("Spoon"), 1);
    EXPECT_EQ(data.GetLevelRewrad(1), 0);
    EXPECT_EQ(data.VipRewardValue, 1000);
    EXPECT_EQ(data.GameEndLimitLv, 51);
    EXPECT_EQ(data.FtueStepList, (std::vector<int>{1, 3, 1, 3, 2, 1, 2, 3, 2, 1, 2, 3}));
    EXPECT_EQ(data.FtuePosArray[0], oto::Vector3(-170, -110, 0));
    EXPECT_FALSE(data.CuraDayPop);
    EXPECT_FALSE(data.CurUnlockSkin);
    // The finished key is spelled out because the other tests write coins under it directly. A
    // different prefix would leave coins that are already stored unread.
    EXPECT_EQ(NuvKeys::GetCurrencyKey("Gold"), "ComCurrencyAmount_Gold");
}

// The setters' results are read straight from PlayerPrefs and not through the getters. The getters
// clamp as well, so they would hide a setter that stored the raw value.
TEST_F(GameDataPersistence, WrittenValuesAreClamped) {
    GameData& data = Data();
    struct Case {
        const char* key;
        std::function<void(int)> set;
        int written;
        int stored;
    };
    // The cases show the ranges: level and day start at 1, skin progress runs from 0 to 5 and the
    // doctor level from 0 to 10. Gift progress and coins stop at 0 below, and the larger values
    // tried here pass unchanged.
    const std::vector<Case> cases = {
        {"curSelectLevel", [&](int v) { data.SetGameCurLevel(v); }, 0, 1},
        {"curSelectLevel", [&](int v) { data.SetGameCurLevel(v); }, -7, 1},
        {"curSelectLevel", [&](int v) { data.SetGameCurLevel(v); }, 42, 42},
        {"curPlayedDay", [&](int v) { data.SetCurDay(v); }, 0, 1},
        {"curPlayedDay", [&](int v) { data.SetCurDay(v); }, 3, 3},
        {"UnlockSkinProgress", [&](int v) { data.SetUnlockSkinProgress(v); }, 7, 5},
        {"UnlockSkinProgress", [&](int v) { data.SetUnlockSkinProgress(v); }, -1, 0},
        {"RvGiftProgress", [&](int v) { data.SetRvGiftProgress(v); }, -4, 0},
        {"RvGiftProgress", [&](int v) { data.SetRvGiftProgress(v); }, 12, 12},
        {"GameDoctorLevel", [&](int v) { data.SetCurDoctorLevel(v); }, 11, 10},
        {"GameDoctorLevel", [&](int v) { data.SetCurDoctorLevel(v); }, -2, 0},
        {"ComCurrencyAmount_Gold", [&](int v) { NuvKeys::SetCurrency("Gold", v); }, -3, 0},
        {"ComCurrencyAmount_Gold", [&](int v) { NuvKeys::SetCurrency("Gold", v); }, 250, 250},
        {"CurSkinForSpoon", [&](int v) { data.SetCurSkinByType("Spoon", v); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + std::to_string(c.written));
        c.set(c.written);
        // The fallback -999 is no expected result of a case, so a setter that writes under another
        // key fails here and cannot pass as a clamped value.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), c.stored);
    }

    // Values stored out of range by an older version read clamped as well.
    PlayerPrefs::SetInt("curSelectLevel", -3);
    // SetInt goes round the setters, so it is the getters alone that turn the stored -3, 9 and -10
    // into 1, 5 and 0.
    PlayerPrefs::SetInt("UnlockSkinProgress", 9);
    PlayerPrefs::SetInt("ComCurrencyAmount_Gold", -10);
    EXPECT_EQ(data.GameCurLevel(), 1);
    EXPECT_EQ(data.UnlockSkinProgress(), 5);
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 0);

    // The start is 47 below the largest int, so adding 1000 would pass it by 953. The sum has to
    // stop at 2147483647 and not wrap to a negative balance.
    NuvKeys::SetCurrency("Gold", 2147483600);
    NuvKeys::AddCurrency("Gold", 1000);
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 2147483647) << "adding coins never overflows";
    // Taking 2147483647 from the full balance lands on exactly 0. The next call, with -5, then
    // shows that spending stops at the floor.
    NuvKeys::AddCurrency("Gold", -2147483647);
    NuvKeys::AddCurrency("Gold", -5);
    EXPECT_EQ(NuvKeys::GetCurrency("Gold"), 0);
}

// A stored level has to give a playable one whatever lies under the key. Text and negative numbers
// fall to level 1, and a number that is too large comes down to kMaxLevel, not back to the start.
TEST_F(GameDataPersistence, StoredLevelsOfTheWrongKindOrOutOfRangeReadAsTheNearestValidOneAndAreLogged) {
    GameData& data = Data();
    struct Case {
        const char* what;
        std::function<void()> store;
        int level;
    };
    const Case cases[] = {
        {"text", [] { PlayerPrefs::SetString("curSelectLevel", "abc"); }, 1},
        {"negative", [] { PlayerPrefs::SetInt("curSelectLevel", -5); }, 1},
        {"the largest int", [] { PlayerPrefs::SetInt("curSelectLevel", 2147483647); }, GameData::kMaxLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture is made anew for each case, so a message about the previous odd value cannot
        // satisfy the check below.
        oto::LogCapture log;
        c.store();
        EXPECT_EQ(data.GameCurLevel(), c.level);
        EXPECT_TRUE(log.Contains("curSelectLevel")) << "the odd value is logged";
    }
}

// A switch is on for the stored value 1 and not for just any nonzero number: 2 and -1 both read as
// off.
TEST_F(GameDataPersistence, SwitchesAreOnExactlyWhenOne) {
    const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, on] : stored) {
        PlayerPrefs::SetInt("EnableShake", value);
        // The keys say Audio where the accessors say Music. Stored choices hang on these literal
        // keys, so renaming an accessor must leave them as they are.
        PlayerPrefs::SetInt("EnableBgAudio", value);
        PlayerPrefs::SetInt("EnableEffectAudio", value);
        EXPECT_EQ(GameData::EnableShake(), on) << value;
        EXPECT_EQ(GameData::EnableBgMusic(), on) << value;
        EXPECT_EQ(GameData::EnableEffectMusic(), on) << value;
    }
    // The setters write 1 for on and 0 for off, which fits the strict reading above.
    GameData::SetEnableShake(true);
    GameData::SetEnableBgMusic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("EnableShake"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("EnableBgAudio"), 0);
}

// InitGame counts a session on each call, even on the same instance, so two calls give 2. The
// tables are put in place before the first call.
TEST_F(GameDataPersistence, StartsAndMinutesAreCounted) {
    WriteTables();
    Data().InitGame();
    Data().InitGame();
    EXPECT_EQ(GameData::SessionNum(), 2);
    EXPECT_TRUE(Data().IsSkinUnlocked("A", 1)) << "InitGame gives the first skins";
    GameData::AddPlayedMinute();
    GameData::AddPlayedMinute();
    EXPECT_EQ(GameData::TotalTime(), 2);
    EXPECT_EQ(GameData::PlayedTime, 2);
    // Dropping the instance stands for a restart. PlayedTime belongs to the run and falls back to
    // 0, while TotalTime is stored and keeps its 2 minutes.
    GameData::ResetInstance();
    EXPECT_EQ(GameData::PlayedTime, 0);
    EXPECT_EQ(GameData::TotalTime(), 2);
}

// The file is compared as exact text, so key order and spacing count. Levels are ordered as
// numbers: 12 comes after 3, where ordering by text would put it between 1 and 3.
TEST_F(GameDataPersistence, LevelRewardsArePinnedInTheirRecord) {
    Data().AddLevelReward(3, 12);
    EXPECT_EQ(ReadData("lrewd.rec"), R"({"3":12})");
    Data().AddLevelReward(1, 10);
    Data().AddLevelReward(12, 7);
    EXPECT_EQ(ReadData("lrewd.rec"), R"({"1":10,"3":12,"12":7})");

    // Without the old instance the rewards held in memory are gone, so 12 and 7 must come from the
    // file. Level 4 was not added and reads as 0.
    GameData::ResetInstance();
    EXPECT_EQ(Data().GetLevelRewrad(3), 12) << "read back on the first use";
    EXPECT_EQ(Data().GetLevelRewrad(12), 7);
    EXPECT_EQ(Data().GetLevelRewrad(4), 0);
    EXPECT_FALSE(DataExists("lrewd.rec.tmp"));
}

// Two steps have to be stored for this to work: AddLevelReward keeps the amount and
// MarkLevelRewardOwed keeps the level. PayOwedLevelReward joins them after the restart, so 100
// coins become 100 + 25 = 125.
TEST_F(GameDataPersistence, CoinsShownButNotPaidWhenTheGameStoppedArePaidAtTheNextStart) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 100);
    Data().AddLevelReward(3, 25);
    Data().MarkLevelRewardOwed(3);
    // The game stops here, before the screen pays; the next start pays once.
    GameData::ResetInstance();
    oto::LogCapture log;
    EXPECT_EQ(Data().PayOwedLevelReward(), 25);
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 125);
    EXPECT_TRUE(log.Contains("coins of level 3 were shown but not paid"));
    // Paying also clears the mark. Without that, each further start would add the same 25 coins
    // again.
    EXPECT_EQ(Data().PayOwedLevelReward(), 0) << "paid once only";
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 125);

    // Paid by the screen: nothing is owed any more.
    Data().MarkLevelRewardOwed(4);
    Data().MarkLevelRewardPaid();
    EXPECT_EQ(Data().PayOwedLevelReward(), 0);
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 125);
}

// Text that does not parse as an object loses all its rewards, while an object with some bad
// entries keeps the good ones. Either way the bad text is copied aside before the record is
// written again.
TEST_F(GameDataPersistence, ACorruptRewardRecordIsKeptAsideAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        int level3;
        const char* logged;
    };
    // In the last case only "3":12 is usable: "x" is no level, "many" and 1.5 are no integers, and
    // 99999999999 does not fit an int. The junk text is built with its length of 4, because it
    // begins with a zero byte and would otherwise end there as an empty string.
    const std::vector<Case> cases = {
        {"cut short", R"({"3":12,"4":1)", 0, "does not parse"},
        {"not an object", "[3,12]", 0, "does not parse"},
        {"binary junk", std::string("\0\xff\x01{", 4), 0, "does not parse"},
        {"an empty file", "", 0, "does not parse"},
        {"some bad entries", R"({"3":12,"x":5,"4":"many","5":1.5,"6":99999999999})", 12, "is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a renewed fixture. Copies left by the case before would push the
        // number on, and the file ending in corrupt-1 would hold another case's text.
        TearDown();
        SetUp();
        WriteData("lrewd.rec", c.text);
        oto::LogCapture log;
        EXPECT_EQ(Data().GetLevelRewrad(3), c.level3);
        EXPECT_EQ(Data().GetLevelRewrad(4), 0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(ReadData("lrewd.rec.corrupt-1"), c.text) << "the bad file is kept as it was";

        // The record now holds what could be read, so the next start finds nothing wrong.
        GameData::ResetInstance();
        // Clearing the log limits the next checks to the second start. A message or a second copy
        // there would mean that the repaired record had not been written back.
        log.Clear();
        EXPECT_EQ(Data().GetLevelRewrad(3), c.level3);
        EXPECT_FALSE(log.Contains("Record"));
        EXPECT_FALSE(DataExists("lrewd.rec.corrupt-2"));

        // A record that was set aside must not block later saving, so a new reward is added after
        // the recovery.
        Data().AddLevelReward(8, 30);
        EXPECT_EQ(Data().GetLevelRewrad(8), 30);
    }
}

// A folder can neither be read as a file nor replaced by renaming a file onto it. It therefore has
// to be moved away and not copied, or the AddLevelReward below could not write its record.
TEST_F(GameDataPersistence, AnUnreadableRewardRecordIsMovedAside) {
    std::filesystem::create_directories(DataPath("lrewd.rec"));  // a folder where the file should be
    oto::LogCapture log;
    EXPECT_EQ(Data().GetLevelRewrad(1), 0);
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("lrewd.rec.corrupt-1")));
    Data().AddLevelReward(1, 10);
    EXPECT_EQ(ReadData("lrewd.rec"), R"({"1":10})");
}

// The models with Id "0" are the defaults, one for each of the three categories. AllModelDic is
// keyed by the group as text, and in that order "10" comes before "2", which gives Chair, Lamp,
// Plant here.
TEST_F(GameDataPersistence, DefaultModelsAreUnlockedAndRecordedInKeyOrder) {
    GameData& data = Loaded();
    ASSERT_EQ(data.UnlockedModels.size(), 3u);
    EXPECT_EQ(
        ReadData("usm.rec"),
        R"([{"IsSelect":true,"Id":"0","ModelPrefab":"ChairBasic","Group":"1","Order":0,"RvLock":false,"Price":0,"Category":"Chair"},)"
        R"({"IsSelect":true,"Id":"0","ModelPrefab":"LampBasic","Group":"10","Order":0,"RvLock":false,"Price":0,"Category":"Lamp"},)"
        R"({"IsSelect":true,"Id":"0","ModelPrefab":"PlantSmall","Group":"2","Order":0,"RvLock":false,"Price":0,"Category":"Plant"}])");
}

// Selection is kept per category. ChairRed takes it from ChairBasic, which stays unlocked, and
// LampBasic is untouched.
TEST_F(GameDataPersistence, UnlockingASecondModelOfACategoryDeselectsTheFirst) {
    GameData& data = Loaded();
    // The index is a position in the loaded group, so the assertion below ends the test early if
    // another model has moved into that place.
    const ModelGld red = data.AllModelDic.at("1")[2];
    ASSERT_EQ(red.ModelPrefab, "ChairRed");
    EXPECT_FALSE(data.IsModelUnlocked(red));
    data.UnlockModel(red);
    data.UnlockModel(red);  // a second time changes nothing
    // Three defaults and ChairRed make 4. A fifth entry would mean that the repeated unlock was
    // appended.
    ASSERT_EQ(data.UnlockedModels.size(), 4u);
    EXPECT_TRUE(data.IsModelUnlocked(red));
    EXPECT_TRUE(data.IsModelUnlocked(data.AllModelDic.at("1")[0]));
    EXPECT_FALSE(data.IsModelUnlocked(data.AllModelDic.at("1")[1]));
    ASSERT_NE(data.GetSelectedModel("Chair"), nullptr);
    EXPECT_EQ(data.GetSelectedModel("Chair")->ModelPrefab, "ChairRed");
    EXPECT_EQ(data.GetSelectedModel("Lamp")->ModelPrefab, "LampBasic");

    // Another start: the record wins over the table's defaults.
    GameData::ResetInstance();
    // The models are loaded by InitGLD, so the new instance needs this call before its list is
    // read. The reference taken above belongs to the instance before the reset, which is why the
    // checks go through Data() again.
    Data().InitGLD();
    ASSERT_EQ(Data().UnlockedModels.size(), 4u);
    EXPECT_EQ(Data().GetSelectedModel("Chair")->ModelPrefab, "ChairRed");
    // The selected chairs are counted because GetSelectedModel returns just one model and would
    // not show that two were marked.
    int selectedChairs = 0;
    for (const auto& model : Data().UnlockedModels)
        selectedChairs += model.Category == "Chair" && model.IsSelect;
    EXPECT_EQ(selectedChairs, 1);
}

// Neither the object nor the array is closed, so ChairRed is not rescued from the text and the
// list is built from the three defaults alone.
TEST_F(GameDataPersistence, ACorruptModelRecordIsKeptAsideAndTheDefaultsReturn) {
    WriteData("usm.rec", R"([{"IsSelect":true,"Id":"1","ModelPrefab":"ChairRed")");
    oto::LogCapture log;
    // Loading is what reads the record, so the bad file and the log capture both have to be in
    // place before this call.
    GameData& data = Loaded();
    EXPECT_TRUE(log.Contains("does not parse"));
    EXPECT_EQ(ReadData("usm.rec.corrupt-1"), R"([{"IsSelect":true,"Id":"1","ModelPrefab":"ChairRed")");
    EXPECT_EQ(data.UnlockedModels.size(), 3u);
    EXPECT_EQ(data.GetSelectedModel("Chair")->ModelPrefab, "ChairBasic");
}

// The record parses, so damage is handled entry by entry. ChairRed is kept whole, the bare 7 is
// dropped, and LampTall stays although its IsSelect is text and not a boolean.
TEST_F(GameDataPersistence, ADamagedModelRecordKeepsItsGoodModels) {
    WriteData(
        "usm.rec",
        R"([{"IsSelect":true,"Id":"1","ModelPrefab":"ChairRed","Group":"1","Order":2,"RvLock":true,"Price":100,"Category":"Chair"},)"
        R"(7,{"IsSelect":"yes","Id":"3","ModelPrefab":"LampTall","Category":"Lamp"}])");
    GameData& data = Loaded();
    EXPECT_TRUE(DataExists("usm.rec.corrupt-1"));
    // The checks below index the first two models, so the test must stop here if there are fewer.
    ASSERT_GE(data.UnlockedModels.size(), 2u);
    EXPECT_EQ(data.UnlockedModels[0].ModelPrefab, "ChairRed");
    EXPECT_TRUE(data.UnlockedModels[0].RvLock);
    EXPECT_EQ(data.UnlockedModels[1].ModelPrefab, "LampTall");
    EXPECT_FALSE(data.UnlockedModels[1].IsSelect) << "a mistyped field takes its default";
    // ChairBasic, LampBasic and PlantSmall join as defaults.
    EXPECT_EQ(data.UnlockedModels.size(), 5u);
    // ChairBasic was not in the record, so it joins as a selected default and takes the selection
    // from ChairRed, which the record had marked.
    EXPECT_EQ(data.GetSelectedModel("Chair")->ModelPrefab, "ChairBasic");
}

}  // namespace
