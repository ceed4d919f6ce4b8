/*
 * Checks the scissors tool on hairs grown along the canal wall: their number and colour, the pace
 * of cutting, the sounds of two skins and how many uncut hairs sway. The blades are made large
 * enough to touch all hairs at once, so the cooldown alone decides when the next hair falls. Cut
 * hairs stay in the collider's list until they are moved off and a physics step has run, so the
 * cutting tests alternate between moving hairs, stepping and dragging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerScissors.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

class ScissorsTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        UseResourceCopy({"_Sounds/scissor_cut_hair.wav", "_Sounds/scissor_cut_hair2.wav",
                         "_Sounds/scissor_cut_hair3.wav", "_Sounds/scissor_cut_hair_new.wav"});
        BuildCanal();
        // Blades that reach across the canal: every hair is under them at once.
        WriteTool(ToolType::Scissors, "GameToolHandlerScissors", "", "", 8.0f);
        // Three skins are written because the sound test switches between the first and the third.
        for (int s = 1; s <= 3; ++s) WriteSkin(ToolType::Scissors, s);
        WriteResource("Obstacle_Hair_001.prefab.json", ObstacleNode("Hair", {0, 0, 0}));
        // The level's hair colour is random from 1 to 4, so materials for every colour are needed,
        // each plain and dark. Colour 3 in its dark form becomes _ForLight/hair_003_dark, the path
        // that HairMaterialPath has to build.
        for (int c = 1; c <= 4; ++c) {
            for (const char* dark : {"", "_dark"}) {
                WriteResource("_ForLight/hair_00" + std::to_string(c) + dark + ".mat.json",
                              R"({"shader": "Standard", "color": [0.1, 0.1, 0.1, 1]})");
            }
        }
    }

    GameToolHandlerScissors* MakeScissors() {
        return dynamic_cast<GameToolHandlerScissors*>(MakeTool(ToolType::Scissors));
    }
    // The blades move on: the cut hairs leave the trigger at the next physics step.
    static void MoveCutHairsAway(const GameToolHandler& pTool) {
        for (const auto& h : pTool.AllObstacles) {
            if (h->IsCompleted()) h->transform()->SetPosition({0, -200, 0});
        }
    }
    static long CutCount(const GameToolHandler& pTool) {
        return std::count_if(pTool.AllObstacles.begin(), pTool.AllObstacles.end(),
                             [](const auto& h) { return h->IsCompleted(); });
    }
};

TEST_F(ScissorsTest, GrowsEighteenToTwentyFiveHairsOnTheWallInTheLevelsColour) {
    auto* scissors = MakeScissors();
    ASSERT_NE(scissors, nullptr);
    ASSERT_GE(scissors->AllObstacles.size(), 18u);
    ASSERT_LE(scissors->AllObstacles.size(), 25u);
    const int color = GameManager::hairColor;
    ASSERT_GE(color, 1);
    ASSERT_LE(color, 4);
    ASSERT_NE(scissors->m_HairMat, nullptr);
    // Compares pointers and not contents, so it relies on Load returning the same material object
    // for the same path.
    EXPECT_EQ(scissors->m_HairMat, oto::Material::Load(GameToolHandlerScissors::HairMaterialPath(color, false)));
    for (const auto& hair : scissors->AllObstacles) {
        EXPECT_EQ(hair->SelfType, ObstacleType::Hair);
        EXPECT_EQ(hair->ChangeToMat, scissors->m_HairMat);
        // Dropped onto the wall around the canal's deep end.
        const oto::Vector3 p = hair->transform()->position();
        EXPECT_LT(p.z, -74.5f);
        // Measures the distance from the canal's axis in x and y only. A hair at (3.09, 65.0) is
        // 0.41 away and would fail, as it would hang in the open canal instead of on the wall.
        EXPECT_GT(glm::length(oto::Vector2{p.x - 3.09f, p.y - 65.41f}), 0.5f) << "left in the canal's middle";
    }
    EXPECT_EQ(GameToolHandlerScissors::HairMaterialPath(3, true), "_ForLight/hair_003_dark");
}

TEST_F(ScissorsTest, CutsOneHairPerIntervalAndAnAlreadyCutHairUsesUpTheCut) {
    auto* scissors = MakeScissors();
    ASSERT_NE(scissors, nullptr);
    ShowTool(*scissors);
    Step(2);
    // All hairs must be in contact before the timing starts. Otherwise a late cut could be due to
    // a missing contact and not to the cooldown.
    ASSERT_EQ(scissors->CurCollider->CurObstacles.size(), scissors->AllObstacles.size());

    // A hair cut before the blades come to it stays first in their list and takes the next cut.
    GameObstacleHandler* first = scissors->CurCollider->CurObstacles.front().get();
    first->ProcessFinished();
    const float interval = GameConfig::Instance().SocissorWorkDuration;
    const float start = oto::Time::time();
    // The count stays at 1 although uncut hairs are in reach, while the cooldown moves on by a
    // full interval. Both together show that the cut was spent on the finished hair.
    scissors->ProcessDrag(1, Event({0, 0}));
    EXPECT_EQ(CutCount(*scissors), 1) << "the cut went to the hair already cut";
    EXPECT_NEAR(scissors->m_TimeCoolDown, start + interval, 1e-5f);

    std::vector<float> cuts;
    long before = CutCount(*scissors);
    while (CutCount(*scissors) < static_cast<long>(scissors->AllObstacles.size()) && cuts.size() < 40) {
        MoveCutHairsAway(*scissors);
        Step();
        scissors->ProcessDrag(1, Event({0, 0}));
        const long now = CutCount(*scissors);
        ASSERT_LE(now - before, 1) << "two hairs in one move";
        if (now > before) cuts.push_back(oto::Time::time());
        before = now;
    }
    ASSERT_EQ(CutCount(*scissors), static_cast<long>(scissors->AllObstacles.size()));
    // The spent cut started the cooldown too, so the first real cut has to wait a whole interval
    // from it. The small tolerance allows for rounding in the float times.
    EXPECT_GE(cuts.front() - start, interval - 1e-4f);
    for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_GE(cuts[i] - cuts[i - 1], interval - 1e-4f);
    EXPECT_TRUE(scissors->IsFinished());
}

TEST_F(ScissorsTest, ThirdSkinHumsFromTheFirstTouchUntilTheLastHairAndSnipsOtherwise) {
    for (int skin : {1, 3}) {
        SCOPED_TRACE(skin);
        // The skin is chosen before the tool is made, so that the new scissors are built with it.
        GameData::Instance().SetCurSkinByType("Scissors", skin);
        auto* scissors = MakeScissors();
        ASSERT_NE(scissors, nullptr);
        oto::AudioSource* audio = scissors->SelfAudio.get();
        scissors->Show(0);
        Step(25);
        EXPECT_FALSE(audio->isPlaying()) << "nothing before the first touch";
        scissors->ProcessPress(true, Event({0, 0}));
        if (skin == 3) {
            ASSERT_TRUE(audio->isPlaying());
            EXPECT_EQ(audio->clip, scissors->newOutClips);
            EXPECT_TRUE(audio->loop);
            EXPECT_FLOAT_EQ(audio->volume, GameToolHandlerScissors::kHumVolume);
        } else {
            EXPECT_FALSE(audio->isPlaying());
        }
        Step(2);
        const std::size_t hairs = scissors->AllObstacles.size();
        for (int move = 0; move < 1000 && CutCount(*scissors) < static_cast<long>(hairs); ++move) {
            const long before = CutCount(*scissors);
            scissors->ProcessDrag(1, Event({0, 0}));
            const long now = CutCount(*scissors);
            MoveCutHairsAway(*scissors);
            // The sound is checked only after a cut that leaves hairs standing. A drag during the
            // cooldown has cut nothing, and the last cut silences the tool, which is tested after
            // the loop.
            if (now == before || now == static_cast<long>(hairs)) {
                Step();
                continue;
            }
            ASSERT_TRUE(audio->isPlaying());
            if (skin == 3) {
                EXPECT_EQ(audio->clip, scissors->newOutClips) << "no snip of its own";
            } else {
                // The snip may be any of the clips in the list, so the test asks for membership
                // and not for a particular one.
                EXPECT_TRUE(std::find(scissors->m_OutClips.begin(), scissors->m_OutClips.end(), audio->clip) !=
                            scissors->m_OutClips.end());
                EXPECT_FALSE(audio->loop);
            }
            Step();
        }
        ASSERT_EQ(CutCount(*scissors), static_cast<long>(hairs));
        EXPECT_FALSE(audio->isPlaying()) << "the hum ends with the last hair";
        EXPECT_EQ(audio->clip, nullptr);
        scissors->DestroyTool();
        Step();
    }
}

// The expected number is a third of the uncut hairs, rounded down and kept between 1 and 5: 18 or
// more give at least 6 and are cut to 5, 12 give 4, 5 give 1, and a single hair gives 0, raised to
// 1. With no uncut hair left, nothing sways.
TEST_F(ScissorsTest, AThirdOfTheUncutHairsSwayOneToFiveAtATime) {
    auto* scissors = MakeScissors();
    ASSERT_NE(scissors, nullptr);
    const auto hairs = scissors->AllObstacles;
    struct Case {
        std::size_t uncut;
        int swaying;
    };
    // The cases run from many uncut hairs to none because a finished hair is not restored. Each
    // case builds on the hairs finished by the ones before it.
    for (const Case& c : {Case{hairs.size(), 5}, Case{12, 4}, Case{5, 1}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.uncut);
        // Finishes hairs from the front until c.uncut remain: with 20 hairs and 12 uncut, indices
        // 0 to 7. Adding on the left avoids an unsigned subtraction that would wrap round if
        // c.uncut were larger than the list.
        for (std::size_t i = 0; i + c.uncut < hairs.size(); ++i) hairs[i]->ProcessFinished();
        EXPECT_EQ(scissors->SwayHairs(), c.swaying);
    }
}

}  // namespace
