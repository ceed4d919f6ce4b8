// Skins, free-skin and combination progress, gifts, days and day rewards, certificates.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/PlayerPrefs.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

using oto::PlayerPrefs;
using Skin = std::pair<std::string, int>;

class GameDataRules : public GameDataFixture {
  protected:
    // Reduces the offer to its type and skin number, so the tests can compare it with a pair, and
    // gives nullopt when no skin is left. Prefab and order are checked on the way, as they are the
    // same for each offer made here.
    static std::optional<Skin> NextSkin(int pLevel) {
        const auto next = Data().GetCurUnlockSkin(pLevel);
        if (!next) return std::nullopt;
        EXPECT_EQ(next->Prefab, "GameRvGiftPopup");
        EXPECT_EQ(next->Order, 0);
        return Skin{next->Info, next->Index};
    }
};

TEST_F(GameDataRules, FirstSkinsForEveryCombinationAndItsTools) {
    GameData& data = Loaded();
    data.InitSkinData();
    // Three combination names and their four tools; a skin record is kept for each of them
    // separately.
    for (const char* type : {"A", "B", "C", "Spoon", "Swab", "Clip", "Scissors"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(data.IsSkinUnlocked(type, 1));
        EXPECT_FALSE(data.IsSkinUnlocked(type, 2));
        EXPECT_EQ(data.GetCurSkinByType(type), 1);
    }
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinType_Spoon"), "tag_1,")
        << "Spoon is in A and C, unlocked once";

    oto::LogCapture log;
    // Running the setup again must find the skins present and skip them, since unlocking one twice
    // would log the message looked for here.
    data.InitSkinData();
    EXPECT_FALSE(log.Contains("皮肤已经解锁")) << "a second start does not unlock again";
    EXPECT_FALSE(data.IsSkinUnlocked("Sprayer", 1)) << "a tool in no combination has no skin";
}

TEST_F(GameDataRules, SkinRecordsAreReadTokenByToken) {
    GameData& data = Data();
    struct Case {
        const char* record;
        std::vector<int> unlocked;
        std::vector<int> locked;
    };
    // The second row is the trap: the text tag_1 occurs inside tag_10 and tag_12, so a plain
    // substring search would report skin 1 as unlocked. The third row lacks the closing comma and
    // must still be read.
    const Case cases[] = {
        {"tag_1,tag_3,", {1, 3}, {2}},
        {"tag_10,tag_12,", {10, 12}, {1, 2}},
        {"tag_2", {2}, {1}},
        {"", {}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // The record is replaced in the store while GameData stays the same, so each lookup has to
        // read it afresh.
        PlayerPrefs::SetString("UnlockedSkinType_K", c.record);
        for (int n : c.unlocked) EXPECT_TRUE(data.IsSkinUnlocked("K", n)) << n;
        for (int n : c.locked) EXPECT_FALSE(data.IsSkinUnlocked("K", n)) << n;
    }

    PlayerPrefs::SetString("UnlockedSkinType_K", "tag_1,");
    oto::LogCapture log;
    data.UnlockSkin("K", 3);
    EXPECT_TRUE(log.Contains("当前解锁皮肤类型K: tag_3, 总共解锁了：tag_1,tag_3,"));
    data.UnlockSkin("K", 3);
    EXPECT_TRUE(log.Contains("皮肤已经解锁类型K里: 3"));
    // The repeated unlock is logged but leaves the record as it was.
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinType_K"), "tag_1,tag_3,");
}

TEST_F(GameDataRules, NextSkinGoesBySecondSkinsFirstInUnlockOrder) {
    GameData& data = Loaded();
    data.InitSkinData();
    // The order is A, which needs no unlock, then C from level 2, then B from level 4. All second
    // skins that are available come before a third one.
    EXPECT_EQ(NextSkin(3), Skin("A", 2));
    data.UnlockSkin("A", 2);
    EXPECT_EQ(NextSkin(3), Skin("C", 2));
    data.UnlockSkin("C", 2);
    EXPECT_EQ(NextSkin(4), Skin("A", 3)) << "B is unlocked by level 4 and needs a level above it";
    // The skins are the same as one line above. Only the level has moved past 4, which brings in
    // B, and its second skin goes ahead of A's third.
    EXPECT_EQ(NextSkin(5), Skin("B", 2));
    data.UnlockSkin("B", 2);
    EXPECT_EQ(NextSkin(5), Skin("A", 3));
    for (const char* comb : {"A", "B", "C"}) data.UnlockSkin(comb, 3);
    EXPECT_EQ(NextSkin(5), std::nullopt);
}

TEST_F(GameDataRules, FreeSkinEveryFiveLevels) {
    GameData& data = Loaded();
    data.InitSkinData();
    // Five steps fill the bar, so step i runs from 20 * i to 20 * (i + 1) percent.
    const std::pair<int, int> bars[] = {{0, 20}, {20, 40}, {40, 60}, {60, 80}, {80, 100}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Level 11 lies past both unlock levels, so all three combinations can take part and A is
        // first in line.
        const auto step = data.AddFreeSkinProgress(11);
        ASSERT_TRUE(step.Skin);
        EXPECT_EQ(step.Skin->Info, "A");
        EXPECT_EQ(step.Skin->Index, 2);
        // The icon name joins the icon of the combination, icoA, with the skin number padded to
        // three digits.
        EXPECT_EQ(step.Icon, "ico_s_icoA_002");
        EXPECT_EQ(std::make_pair(step.FromPercent, step.ToPercent), bars[i]);
        // Only the fifth step hands out the skin, and it also sets the progress back to 0 for the
        // next one.
        EXPECT_EQ(step.Unlocked, i == 4);
    }
    EXPECT_EQ(data.UnlockSkinProgress(), 0);
    // Spoon is the tool in combination A, so it gets skin 2 along with it, and both switch to the
    // new skin at once.
    for (const char* type : {"A", "Spoon"}) {
        EXPECT_TRUE(data.IsSkinUnlocked(type, 2)) << type;
        EXPECT_EQ(data.GetCurSkinByType(type), 2) << type;
    }
    // This call starts the bar for C and leaves the progress at 1, the value the last check
    // expects to find untouched.
    EXPECT_EQ(data.AddFreeSkinProgress(11).Skin->Info, "C");

    for (const char* comb : {"A", "B", "C"}) {
        for (int n : {2, 3}) {
            // A already has its second skin from the loop above, so only the ones still locked are
            // unlocked.
            if (!data.IsSkinUnlocked(comb, n)) data.UnlockSkin(comb, n);
        }
    }
    oto::LogCapture log;
    const auto none = data.AddFreeSkinProgress(11);
    EXPECT_FALSE(none.Skin);
    EXPECT_TRUE(log.Contains("不存在可解锁的皮肤! "));
    EXPECT_EQ(data.UnlockSkinProgress(), 1) << "nothing to earn leaves the progress alone";
}

TEST_F(GameDataRules, CombinationProgressBar) {
    GameData& data = Loaded();
    struct Case {
        int finished;
        int pre, next, from, to;
        bool here;
        const char* icon;
    };
    // The bar spans the last unlock level and the next one. For level 3 that is 2 to 4, so
    // finishing it moves the bar from (2 - 2) / 2 = 0 to (3 - 2) / 2 = 50 percent, and level 4
    // fills it and unlocks B.
    const Case cases[] = {
        {1, 0, 2, 0, 50, false, "ico_s_icoC_001"},
        {2, 0, 2, 50, 100, true, "ico_s_icoC_001"},
        {3, 2, 4, 0, 50, false, "ico_s_icoB_001"},
        {4, 2, 4, 50, 100, true, "ico_s_icoB_001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        const auto bar = data.GetCombProgress(c.finished);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->PreLevel, c.pre);
        EXPECT_EQ(bar->NextLevel, c.next);
        EXPECT_EQ(bar->FromPercent, c.from);
        EXPECT_EQ(bar->ToPercent, c.to);
        EXPECT_EQ(bar->UnlocksHere, c.here);
        EXPECT_EQ(bar->Icon, c.icon);
    }
    // No combination is unlocked after level 4, so there is no bar to show.
    EXPECT_FALSE(data.GetCombProgress(5));

    // The unlocking level must be passed and not just reached: B comes with level 4, so the answer
    // changes at 5.
    EXPECT_FALSE(data.AreAllCombsUnlocked(4));
    EXPECT_TRUE(data.AreAllCombsUnlocked(5));
}

TEST_F(GameDataRules, CombinationsAreLockedUntilTheirLevelIsDone) {
    GameData& data = Loaded();
    struct Case {
        int curLevel;
        bool aLocked, bLocked, cLocked;
    };
    // A combination stays locked while the current level is not above its unlock level, so C opens
    // at 3 and B at 5. A has no unlock level and is open from the start.
    const Case cases[] = {{1, false, true, true},
                          {2, false, true, true},
                          {3, false, true, false},
                          {5, false, false, false},
                          {40, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curLevel);
        // IsCombLocked takes no level of its own and goes by the stored one.
        data.SetGameCurLevel(c.curLevel);
        EXPECT_EQ(data.IsCombLocked("A"), c.aLocked);
        EXPECT_EQ(data.IsCombLocked("B"), c.bLocked);
        EXPECT_EQ(data.IsCombLocked("C"), c.cLocked);
    }
}

TEST_F(GameDataRules, GiftPointsAndOffers) {
    GameData& data = Loaded();
    data.InitSkinData();
    std::set<int> added;
    bool sawNine = false;
    // Starting from 6, the possible gains of 3, 4 and 5 lead to 9, 10 or 11, which lie on both
    // sides of the limit. Sixty seeds are tried so that each gain turns up.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        oto::Random::InitState(seed);
        data.SetRvGiftProgress(6);  // after three increments of 3... and on to 9, 10 or 11
        const auto chance = data.AddRvGiftChance(3);
        added.insert(chance.Added);
        EXPECT_EQ(chance.Progress, 6 + chance.Added);
        EXPECT_EQ(data.RvGiftProgress(), chance.Progress);
        EXPECT_EQ(chance.Popup.has_value(), chance.Progress > 9) << "points above 9 offer a gift";
        sawNine = sawNine || chance.Progress == 9;
    }
    EXPECT_EQ(added, (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(sawNine);

    // From 9 the smallest gain gives 12, so the offer below does not depend on the random draw.
    data.SetRvGiftProgress(9);
    oto::LogCapture log;
    const auto offer = data.AddRvGiftChance(3);
    EXPECT_GE(offer.Progress, 12);
    ASSERT_TRUE(offer.Popup);
    EXPECT_EQ(offer.Popup->Prefab, "GameRvGiftPopup");
    // Order is 1 for an offer made by gift points, while GetCurUnlockSkin gives 0.
    EXPECT_EQ(offer.Popup->Order, 1);
    EXPECT_EQ(offer.Popup->Info, "A");
    EXPECT_EQ(offer.Popup->Index, 2);
    EXPECT_TRUE(
        log.Contains("此时道具还未全解锁，但当前关卡还不能解锁道具，也不是一天结束时，要几率出礼物盒了 " +
                     std::to_string(offer.Progress)));
    EXPECT_TRUE(log.Contains("检查后 按顺序解锁皮肤为 A"));

    data.SetRvGiftProgress(9);
    EXPECT_FALSE(data.AddRvGiftChance(5).Popup) << "level 5 ends a day";

    for (const char* comb : {"A", "B", "C"}) {
        for (int n : {2, 3}) data.UnlockSkin(comb, n);
    }
    data.SetRvGiftProgress(9);
    // The earlier messages are cleared so that the checks below can match only what this call
    // logs.
    log.Clear();
    // Level 7 does not end a day and the points are above the limit, so the missing offer comes
    // from having no skin left.
    EXPECT_FALSE(data.AddRvGiftChance(7).Popup);
    EXPECT_TRUE(log.Contains("道具全解锁了，但进度条还没填满，要几率出礼物盒了 "));
    EXPECT_TRUE(log.Contains("检查后 不存在可解锁的皮肤 "));
}

TEST_F(GameDataRules, DayEnds) {
    GameData& data = Loaded();
    // Levels 5 and 10 end the two days of the table. Beyond level 10 the days go on in runs of
    // five, so 1000 ends one and 1001 does not.
    const std::pair<int, bool> cases[] = {{1, false}, {4, false},   {5, true},    {6, false}, {9, false},
                                          {10, true}, {11, false},  {14, false},  {15, true}, {16, false},
                                          {20, true}, {1000, true}, {1001, false}};
    for (const auto& [level, ends] : cases) EXPECT_EQ(data.IsDayEnd(level), ends) << level;
}

TEST_F(GameDataRules, DayRewardSumsThePinnedRewardsOfTheDay) {
    GameData& data = Loaded();
    // 10 + 12 + 15 + 15 + 20 = 72, the sum expected from whichever level of the day is asked for.
    const int paid[] = {10, 12, 15, 15, 20};
    for (int level = 1; level <= 5; ++level) data.AddLevelReward(level, paid[level - 1]);
    // Level 6 opens the next day, and its large reward would stand out if it slipped into the sum.
    data.AddLevelReward(6, 1000);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(data.GetDayReward(level), 72) << level;

    // A made-up day: levels 11 to 15 after the table's last one.
    EXPECT_EQ(data.GetDayLevels(13), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(data.GetDayReward(15), 0) << "nothing pinned yet, and no failure";
    for (int level = 11; level <= 15; ++level) data.AddLevelReward(level, level);
    // Again a neighbour just outside the day, which must not be counted in the 65 below.
    data.AddLevelReward(16, 500);
    EXPECT_EQ(data.GetDayReward(15), 11 + 12 + 13 + 14 + 15);
    // A level far beyond the table but still within int has nothing pinned and gives 0.
    EXPECT_EQ(data.GetDayReward(2000000000), 0);
}

TEST_F(GameDataRules, CertificatesUpToTen) {
    GameData& data = Data();
    EXPECT_TRUE(data.CanClaimCertificate());
    // Claiming raises the doctor level by one and returns the new level, which is also left in
    // CurUnlockCert as the one to show.
    EXPECT_EQ(data.ClaimCertificate(), 1);
    EXPECT_EQ(data.CurUnlockCert, 1);
    // Cleared by hand so that the next claim can be seen to set it.
    data.CurUnlockCert = 0;
    data.SetCurDoctorLevel(9);
    EXPECT_EQ(data.ClaimCertificate(), 10);
    EXPECT_EQ(data.CurUnlockCert, 10);
    EXPECT_FALSE(data.CanClaimCertificate());
    data.CurUnlockCert = 0;
    // At level 10 the claim returns the same level again and does not touch CurUnlockCert.
    EXPECT_EQ(data.ClaimCertificate(), 10) << "never above 10";
    EXPECT_EQ(data.CurDoctorLevel(), 10);
    EXPECT_EQ(data.CurUnlockCert, 0) << "nothing new to show";
}

TEST_F(GameDataRules, GoldCertificates) {
    GameData& data = Data();
    EXPECT_EQ(data.GoldCertRecord(), "_");
    oto::LogCapture log;
    data.AddGoldCert(3);
    EXPECT_EQ(data.GoldCertRecord(), "_3_");
    EXPECT_TRUE(log.Contains("已存储的金色证书 _3_"));
    data.AddGoldCert(3);
    EXPECT_EQ(data.GoldCertRecord(), "_3_");
    EXPECT_TRUE(log.Contains("已存在金色证书 _3_"));
    data.AddGoldCert(10);
    // The underscores on both sides keep level 1 apart from level 10, which is why the first row
    // below is not gold with this record.
    EXPECT_EQ(data.GoldCertRecord(), "_3_10_");

    struct Case {
        int level;
        bool gold;
        const char* color;
        const char* title;
        const char* bg;
        const char* frame;
    };
    // The name colour changes at level 7, the GoldLevel, whether or not the certificate is gold.
    // Background and frame follow the gold record instead, so level 3 is gold with the lower
    // colour and level 7 is plain with the upper one.
    const Case cases[] = {
        {1, false, "355272", "txt_doctor_title_001", "bg_normal_cert", "bg_normal_cert_border"},
        {3, true, "355272", "txt_doctor_title_003", "bg_gold_cert", "bg_gold_cert_border"},
        {6, false, "355272", "txt_doctor_title_006", "bg_normal_cert", "bg_normal_cert_border"},
        {7, false, "5d3200", "txt_doctor_title_007", "bg_normal_cert", "bg_normal_cert_border"},
        {10, true, "5d3200", "txt_doctor_title_010", "bg_gold_cert", "bg_gold_cert_border"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const CertificateData cert = data.GetDortorDataByLv(c.level);
        EXPECT_EQ(cert.Level, c.level);
        EXPECT_EQ(cert.GoldLevel(), 7);
        EXPECT_EQ(cert.IsGold, c.gold);
        EXPECT_EQ(cert.NameColor(), c.color);
        EXPECT_EQ(cert.Title(), c.title);
        EXPECT_EQ(cert.GetBgImage(), c.bg);
        EXPECT_EQ(cert.GetFrameImage(), c.frame);
    }

    // IsGold is fixed when the certificate is made. A gold level recorded afterwards shows only
    // once UpdateGoldStatus has looked at the record again.
    CertificateData seven(7);
    data.AddGoldCert(7);
    EXPECT_FALSE(seven.IsGold);
    seven.UpdateGoldStatus();
    EXPECT_TRUE(seven.IsGold);

    PlayerPrefs::SetString(CertificateData::GoldCertKey, "");
    data.AddGoldCert(4);
    EXPECT_TRUE(data.GetDortorDataByLv(4).IsGold) << "an emptied record still takes gold levels";
}

}  // namespace
