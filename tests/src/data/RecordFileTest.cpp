// The record files on their own: atomic replacement, keeping bad files aside, and the JSON
// text of both records.
#include "src/data/RecordFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/BackgroundSaver.h"
#include "engine/device/SyncCounter.h"
#include "engine/device/WriteFaults.h"
#include "src/data/RecordCodec.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

// RecordFile works on plain paths. The fixture supplies the data folder for them, and GameData for
// the test that follows a record through a whole start.
class RecordFileTest : public GameDataFixture {};

// WriteTemporary does only the first half of a write, so stopping after it stands for a crash.
// Until the rename, the record's own path still holds the complete old text.
TEST_F(RecordFileTest, ACrashBeforeTheRenameLeavesTheOldRecord) {
    const std::string path = DataPath("lrewd.rec");
    ASSERT_TRUE(RecordFile::Write(path, R"({"1":10})"));

    // The process dies after the new text is written, before the rename.
    ASSERT_TRUE(RecordFile::WriteTemporary(path, R"({"1":10,"2":12})"));
    // Read gives the old text even though a newer one lies beside it, because nothing tells
    // whether a temporary file was finished.
    EXPECT_EQ(RecordFile::Read(path).Text, R"({"1":10})");
    GameData::ResetInstance();
    EXPECT_EQ(Data().GetLevelRewrad(1), 10);
    EXPECT_EQ(Data().GetLevelRewrad(2), 0);

    // The next start removes the stale temporary file, and the next write is whole.
    EXPECT_FALSE(DataExists("lrewd.rec.tmp"));
    // The new record holds levels 1 and 3 but not 2: the interrupted text did not find its way
    // into the next save.
    Data().AddLevelReward(3, 15);
    EXPECT_EQ(ReadData("lrewd.rec"), R"({"1":10,"3":15})");
    EXPECT_FALSE(DataExists("lrewd.rec.tmp"));
}

// Only names ending in .rec.tmp are cleared. The finished record beside its temporary file and the
// unrelated notes.tmp both stay.
TEST_F(RecordFileTest, TheStartRemovesEveryRecordsStaleTemporaryAndNothingElse) {
    WriteData("PiPo.rec.tmp", "[1,");
    WriteData("lrewd.rec.tmp", "{");
    WriteData("lrewd.rec", R"({"1":10})");
    WriteData("notes.tmp", "kept");
    oto::LogCapture log;
    RecordFile::RemoveStaleTemporaries(DataPath(""));
    EXPECT_FALSE(DataExists("PiPo.rec.tmp"));
    EXPECT_FALSE(DataExists("lrewd.rec.tmp"));
    EXPECT_EQ(ReadData("lrewd.rec"), R"({"1":10})");
    EXPECT_TRUE(DataExists("notes.tmp"));
    EXPECT_TRUE(log.Contains("PiPo.rec: the temporary file of an interrupted save is removed"));
}

// The caller needs three answers. Missing means that nothing was saved yet, Failed that something
// is there but cannot be read, and an empty file counts as read, so that its empty text can be
// judged as a corrupt record.
TEST_F(RecordFileTest, ReadTellsMissingFromUnreadable) {
    EXPECT_EQ(RecordFile::Read(DataPath("none.rec")).Status, RecordFile::ReadStatus::Missing);
    std::filesystem::create_directories(DataPath("dir.rec"));
    EXPECT_EQ(RecordFile::Read(DataPath("dir.rec")).Status, RecordFile::ReadStatus::Failed);
    WriteData("empty.rec", "");
    const auto empty = RecordFile::Read(DataPath("empty.rec"));
    EXPECT_EQ(empty.Status, RecordFile::ReadStatus::Read);
    EXPECT_EQ(empty.Text, "");
}

// A write can fail at two points. In the first half the target folder does not exist, so the
// temporary file cannot be created; in the second that file is written, but a folder with content
// stands where it should be renamed to.
TEST_F(RecordFileTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    oto::LogCapture log;
    EXPECT_FALSE(RecordFile::Write(DataPath("no/such/folder.rec"), "{}"));
    EXPECT_TRUE(log.Contains("cannot create"));

    // A folder in the way of the rename.
    std::filesystem::create_directories(DataPath("busy.rec/inside"));
    EXPECT_FALSE(RecordFile::Write(DataPath("busy.rec"), "{}"));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("busy.rec/inside")));
    // After a failed rename the temporary file is removed at once and not left for the next start.
    EXPECT_FALSE(DataExists("busy.rec.tmp"));
}

// The caller never waits on the disk: the file and its folder are synced on the background saver.
TEST_F(RecordFileTest, AWriteIsSyncedInTheBackgroundOnly) {
    // Syncs still queued from earlier work are finished first, or they would be counted in the
    // difference below.
    oto::BackgroundSaver::Drain();
    const oto::SyncCounter::Counts before = oto::SyncCounter::Get();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(RecordFile::Save(DataPath("lrewd.rec"), "{\"1\":" + std::to_string(i) + "}"));
    // The saver is drained again before the second reading, because Save returns without waiting
    // for the syncs.
    oto::BackgroundSaver::Drain();
    const oto::SyncCounter::Counts after = oto::SyncCounter::Get();
    EXPECT_EQ(after.inPlay, before.inPlay);
    // Five writes with two syncs each make 10. The inPlay count above must not move, since a sync
    // there would hold up the caller.
    EXPECT_EQ(after.background - before.background, 10) << "the file and its folder, per write";
    EXPECT_EQ(ReadData("lrewd.rec"), "{\"1\":4}");
}

// A record that cannot be written is kept (and read back) until a later save writes it; a
// newer Save of the same record replaces what waits.
TEST_F(RecordFileTest, ARecordThatCannotBeWrittenWaitsForTheNextSave) {
    // Two records wait here, one of them saved twice, to show that the waiting texts are kept by
    // path and that only the newest text of a path survives.
    oto::LogCapture log;
    WriteData("usm.rec", "old");
    oto::WriteFaults::SetDiskFull(true);
    EXPECT_FALSE(RecordFile::Save(DataPath("usm.rec"), "new"));
    EXPECT_FALSE(RecordFile::Save(DataPath("usm.rec"), "newer"));
    EXPECT_FALSE(RecordFile::Save(DataPath("lrewd.rec"), "{}"));
    // usm.rec fails twice but is logged once, so a disk that stays full does not fill the log.
    EXPECT_EQ(log.Count("usm.rec cannot be saved"), 1);
    // Read prefers the waiting text to the file, so the game sees its latest save, while ReadData
    // shows that the disk still holds the old one.
    EXPECT_EQ(RecordFile::Read(DataPath("usm.rec")).Text, "newer");
    EXPECT_EQ(ReadData("usm.rec"), "old");
    EXPECT_FALSE(DataExists("usm.rec.tmp"));
    // The two saves of usm.rec share one entry, which with lrewd.rec makes 2.
    EXPECT_EQ(RecordFile::PendingPaths().size(), 2u);
    oto::WriteFaults::SetDiskFull(false);
    // Any next save writes what waits.
    EXPECT_TRUE(RecordFile::Save(DataPath("other.rec"), "[]"));
    EXPECT_TRUE(RecordFile::PendingPaths().empty());
    EXPECT_EQ(ReadData("usm.rec"), "newer");
    EXPECT_EQ(ReadData("lrewd.rec"), "{}");
}

// Each call takes the next free number, so the evidence of an earlier corruption survives a later
// one.
TEST_F(RecordFileTest, CopiesKeptAsideNeverOverwriteEachOther) {
    const std::string path = DataPath("usm.rec");
    WriteData("usm.rec", "first");
    EXPECT_EQ(RecordFile::KeepAside(path), path + ".corrupt-1");
    WriteData("usm.rec", "second");
    EXPECT_EQ(RecordFile::KeepAside(path), path + ".corrupt-2");
    EXPECT_EQ(ReadData("usm.rec.corrupt-1"), "first");
    EXPECT_EQ(ReadData("usm.rec.corrupt-2"), "second");
    EXPECT_EQ(ReadData("usm.rec"), "second") << "a copy leaves the file in place";
    // With pMove the original path is vacated, which a folder in the record's place needs. A plain
    // copy leaves the file for the caller to replace.
    EXPECT_EQ(RecordFile::KeepAside(path, /*pMove=*/true), path + ".corrupt-3");
    EXPECT_FALSE(DataExists("usm.rec"));
}

// The levels are sorted as numbers, so 10 is written after 2 although its text would sort before
// it.
TEST(RecordCodec, LevelRewardsAreCompactJsonInLevelOrder) {
    EXPECT_EQ(RecordCodec::WriteLevelRewards({}), "{}");
    EXPECT_EQ(RecordCodec::WriteLevelRewards({{10, 5}, {2, 12}, {1, 10}}), R"({"1":10,"2":12,"10":5})");

    struct Case {
        const char* text;
        RecordCodec::Status status;
        RecordCodec::LevelRewards rewards;
    };
    // Good means that all entries were used, Damaged that the text is an object but some entries
    // were dropped, and Invalid that there is no usable object at all. Negative levels and amounts
    // are accepted. 2147483648 is one above the largest int and is dropped, while one bad UTF-8
    // byte makes the whole text invalid.
    const Case cases[] = {
        {R"({"1":10,"2":12})", RecordCodec::Status::Good, {{1, 10}, {2, 12}}},
        {" { \"3\" : 12 } \n", RecordCodec::Status::Good, {{3, 12}}},
        {R"({"-1":4,"7":-2})", RecordCodec::Status::Good, {{-1, 4}, {7, -2}}},
        {R"({"3":12,"three":3})", RecordCodec::Status::Damaged, {{3, 12}}},
        {R"({"3":null,"4":true,"5":[1],"6":2147483648})", RecordCodec::Status::Damaged, {}},
        {R"({"3":12)", RecordCodec::Status::Invalid, {}},
        {"12", RecordCodec::Status::Invalid, {}},
        {"", RecordCodec::Status::Invalid, {}},
        {"{\"3\":\"\xff\"}", RecordCodec::Status::Invalid, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The map starts with an entry that no case expects, so the parser has to clear it, also
        // when it reports Invalid.
        RecordCodec::LevelRewards out{{99, 99}};
        EXPECT_EQ(RecordCodec::ParseLevelRewards(c.text, out).Result, c.status);
        EXPECT_EQ(out, c.rewards);
    }
}

// The chair carries what could go wrong on the way: quotes that need escaping, text outside ASCII
// and a negative order. The lamp leaves nearly all fields at their defaults and shows that these
// are still written out.
TEST(RecordCodec, ModelsRoundTripWithTheirKeysInOrder) {
    ModelGld chair;
    chair.IsSelect = true;
    chair.Id = "4";
    chair.ModelPrefab = "Chair\"Q\"";
    chair.Group = "组";
    chair.Order = -1;
    chair.RvLock = true;
    chair.Price = 300;
    chair.Category = "Chair";
    ModelGld lamp;
    lamp.ModelPrefab = "LampTall";
    const std::vector<ModelGld> models{chair, lamp};
    const std::string text = RecordCodec::WriteModels(models);
    EXPECT_EQ(
        text,
        R"([{"IsSelect":true,"Id":"4","ModelPrefab":"Chair\"Q\"","Group":"组","Order":-1,"RvLock":true,"Price":300,"Category":"Chair"},)"
        R"({"IsSelect":false,"Id":"","ModelPrefab":"LampTall","Group":"","Order":0,"RvLock":false,"Price":0,"Category":""}])");
    std::vector<ModelGld> back;
    EXPECT_EQ(RecordCodec::ParseModels(text, back).Result, RecordCodec::Status::Good);
    EXPECT_EQ(back, models);

    EXPECT_EQ(RecordCodec::WriteModels({}), "[]");
    ModelGld broken;
    broken.Id = "\xff";
    // The three bytes EF BF BD are U+FFFD in UTF-8, the usual replacement character. One bad cell
    // therefore costs a character and not the save.
    EXPECT_NE(RecordCodec::WriteModels({broken}).find("\"Id\":\"\xEF\xBF\xBD\""), std::string::npos)
        << "bad UTF-8 from a table cell is replaced, not thrown";

    struct Case {
        const char* text;
        RecordCodec::Status status;
        size_t count;
    };
    // Absent fields take their defaults and still count as Good, while a field of the wrong type
    // takes its default and marks the record Damaged. In the fourth case three of the four models
    // lack a usable ModelPrefab, so only LampTall is left.
    const Case cases[] = {
        {R"([{"ModelPrefab":"ChairRed"}])", RecordCodec::Status::Good, 1},
        {R"([{"Id":1,"Order":"2","ModelPrefab":"ChairRed"}])", RecordCodec::Status::Damaged, 1},
        {R"([1,"x",null,{"Id":"2","ModelPrefab":"ChairRed"}])", RecordCodec::Status::Damaged, 1},
        // Without its resource name a model is dropped, never written back blank.
        {R"([{"Id":"1"},{"Id":"2","ModelPrefab":7},{"ModelPrefab":""},{"ModelPrefab":"LampTall"}])",
         RecordCodec::Status::Damaged, 1},
        {R"({"Id":"1"})", RecordCodec::Status::Invalid, 0},
        {"[{", RecordCodec::Status::Invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The list starts with three blank models, so the counts come out right only if the parser
        // empties it first, down to 0 for Invalid text.
        std::vector<ModelGld> out(3);
        EXPECT_EQ(RecordCodec::ParseModels(c.text, out).Result, c.status);
        EXPECT_EQ(out.size(), c.count);
    }
}

}  // namespace
