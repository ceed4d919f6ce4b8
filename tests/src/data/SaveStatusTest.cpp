// Saves that fail are kept, retried and shown: a full disk under the store and the record files,
// the tip once per failure episode, the end of the run saying what could not be saved; and the
// tip's text in every language the game ships.
#include "src/data/SaveStatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/device/BackgroundSaver.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/SaveHealth.h"
#include "engine/device/WriteFaults.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/data/RecordFile.h"
#include "src/ui/NuvTipMessage.h"
#include "tests/support/GameTestFixture.h"

namespace {

class SaveStatusTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        oto::SaveHealth::Reset();
        SaveStatus::ResetStatics();
        SaveStatus::Attach(world());
        oto::PlayerPrefs::Open((TempDir() / "prefs.db").string());
    }
    void TearDown() override {
        oto::WriteFaults::SetDiskFull(false);
        RecordFile::DropPending();
        oto::PlayerPrefs::Close();
        oto::BackgroundSaver::Drain();
        oto::SaveHealth::Reset();
        GameTestFixture::TearDown();
    }
    static constexpr const char* kTold = "the player is told: Progress can't be saved right now";
};

TEST_F(SaveStatusTest, AFullDiskKeepsTheProgressShowsTheTipOnceAndTheNextSaveWritesIt) {
    const std::string rewards = (TempDir() / "lrewd.rec").string();
    GameData::Instance().AddLevelReward(1, 30);
    oto::PlayerPrefs::SetInt("curSelectLevel", 2);
    Step();
    EXPECT_EQ(log().Count(kTold), 0);

    oto::WriteFaults::SetDiskFull(true);
    GameData::Instance().AddLevelReward(2, 45);
    oto::PlayerPrefs::SetInt("curSelectLevel", 3);
    Step();
    EXPECT_EQ(log().Count(kTold), 1);
    ASSERT_TRUE(NuvTipMessage::m_Instance);
    EXPECT_EQ(NuvTipMessage::m_Instance->TipText->text(), GameLocalization::Get(SaveStatus::kTipKey));
    // More failing saves in the same episode say nothing more; the game reads what it kept.
    oto::PlayerPrefs::SetInt("curSelectLevel", 4);
    GameData::Instance().AddLevelReward(3, 50);
    Step(5);
    EXPECT_EQ(log().Count(kTold), 1);
    EXPECT_EQ(oto::PlayerPrefs::GetInt("curSelectLevel"), 4);
    EXPECT_EQ(RecordFile::Read(rewards).Text, R"({"1":30,"2":45,"3":50})");

    // The end of the run names what is not saved.
    EXPECT_FALSE(SaveStatus::FinishRun());
    EXPECT_TRUE(log().Contains("Saving: not saved at exit: "));
    EXPECT_TRUE(log().Contains("curSelectLevel)"));
    EXPECT_TRUE(log().Contains(rewards));

    // Space again: the next save writes everything that waited, and the episode ends.
    oto::WriteFaults::SetDiskFull(false);
    EXPECT_TRUE(SaveStatus::SaveNow());
    EXPECT_FALSE(oto::SaveHealth::Failing());
    EXPECT_TRUE(RecordFile::PendingPaths().empty());
    {
        std::ifstream in(rewards);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, R"({"1":30,"2":45,"3":50})");
    }
    EXPECT_TRUE(SaveStatus::FinishRun());
    EXPECT_TRUE(log().Contains("Saving: everything is saved"));
    oto::PlayerPrefs::Close();
    oto::PlayerPrefs::Open((TempDir() / "prefs.db").string());
    EXPECT_EQ(oto::PlayerPrefs::GetInt("curSelectLevel"), 4);
    EXPECT_TRUE(oto::PlayerPrefs::Store().CheckIntegrity());

    // A later failure is a new episode, told again.
    oto::WriteFaults::SetDiskFull(true);
    oto::PlayerPrefs::SetInt("curSelectLevel", 5);
    Step(2);  // the commit at the end of the first frame fails; the next frame tells
    EXPECT_EQ(log().Count(kTold), 2);
}

TEST_F(SaveStatusTest, AStoreThatCannotBeOpenedIsToldAtOnceAndPlaysInMemory) {
    oto::PlayerPrefs::Close();
    const std::string path = (TempDir() / "blocked" / "prefs.db").string();
    std::filesystem::create_directories(path);
    oto::PlayerPrefs::Open(path);
    oto::PlayerPrefs::SetInt("curSelectLevel", 7);
    Step();
    EXPECT_EQ(log().Count(kTold), 1);
    EXPECT_EQ(oto::PlayerPrefs::GetInt("curSelectLevel"), 7);
    EXPECT_FALSE(SaveStatus::FinishRun());
    std::filesystem::remove(path);
    EXPECT_TRUE(SaveStatus::FinishRun());
    EXPECT_TRUE(oto::PlayerPrefs::Store().IsOpen());
}

// Every shipped language says it in its own words.
TEST(SaveStatusTexts, TheTipIsTranslatedIntoEveryShippedLanguage) {
    std::set<std::string> texts;
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OTO_TEST_RESOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("language_") || entry.path().extension() != ".txt") continue;
        ++languages;
        std::ifstream in(entry.path());
        std::string line;
        std::string text;
        while (std::getline(in, line)) {
            const std::string prefix = std::string(SaveStatus::kTipKey) + " = ";
            if (line.starts_with(prefix)) text = line.substr(prefix.size());
        }
        EXPECT_GT(text.size(), 10u) << name;
        EXPECT_TRUE(texts.insert(text).second) << name << " repeats another language's text";
    }
    EXPECT_GE(languages, 10);
}

}  // namespace
