// The settings asset and the channel configuration: which channel is current, its object in the
// appInfo document, and the weighted draw of this device's channel id.
#include "src/frame/GlobalSettingData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/frame/ExtensionMethods.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::GlobalSettingData;

// Feeds GlobalSettingData with JSON built in each test and checks which channel becomes current,
// how its appInfo object is found, and how a channel id is drawn, stored and reused. Settings
// makes the asset text, Load writes the appInfo resource and then parses settings that name it,
// and SeedForDraw fixes the generator right before CurChanelId uses it. Outcomes are read from the
// return value, from the log and from PlayerPrefs under the two keys declared here. The closing
// table test needs no fixture and pins channel numbers and names.
constexpr const char* kIdKey = GlobalSettingData::kCurChanelIdKey;
// Names the channel that the stored id belongs to; an editor run compares it with the current
// channel to decide whether the id may stay.
constexpr const char* kLastKey = GlobalSettingData::kLastSelectPlatformKey;

// A settings document whose only selected entry is `channel`, reading the appInfo resource
// `appInfo`.
std::string Settings(const std::string& channel, const std::string& appInfo = "appInfo") {
    // The unselected iOS entry stands first, so code that took the first entry without looking at
    // isSelected would give the wrong channel.
    return R"({"allPlatformItems": [{"curPlatform": "iOS", "isSelected": false},
                                    {"curPlatform": ")" +
           channel + R"(", "isSelected": true}], "AppInfoTxt": ")" + appInfo + R"("})";
}

// Seeds the generator so that its next Range(0, 101) is `r`, the draw the channel id uses.
void SeedForDraw(int r) {
    // Tries seeds in turn, taking one draw from each, until the first draw equals r. No knowledge
    // of the generator's sequence is needed, so the tests do not depend on particular seed
    // numbers.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        oto::Random::InitState(seed);
        if (oto::Random::Range(0, 101) == r) {
            // The trial draw has already advanced the generator. Seeding again rewinds it;
            // otherwise the tested code would get the second number of the sequence instead of r.
            oto::Random::InitState(seed);
            return;
        }
    }
    // This records a failure but does not end the test: the caller goes on with whatever the last
    // seed gives.
    ADD_FAILURE() << "no seed draws " << r;
}

class GlobalSettingDataTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        UseResourceCopy({});
    }
    // Writes the appInfo document `name` and loads settings selecting `channel` that read it.
    GlobalSettingData& Load(const std::string& channel, const std::string& appInfoJson,
                            const std::string& name = "appInfo") {
        // The resource is written before the settings are parsed, so it exists whenever they come
        // to read it.
        WriteResource(name + ".json", appInfoJson);
        return GlobalSettingData::LoadFromText(Settings(channel, name));
    }
    // The "<absent>" default separates a key that was never written from one holding an empty
    // text, a difference the editor cases below depend on.
    static std::string StoredId() { return oto::PlayerPrefs::GetString(kIdKey, "<absent>"); }
};

// Oppo and XiaoMi are both marked as selected, and the earlier one in the array wins.
TEST_F(GlobalSettingDataTest, CurPlatformIsTheFirstSelectedEntry) {
    auto& s = GlobalSettingData::LoadFromText(R"({"allPlatformItems": [
        {"curPlatform": "iOS", "isSelected": false}, {"curPlatform": "Oppo", "isSelected": true},
        {"curPlatform": "XiaoMi", "isSelected": true}]})");
    ASSERT_NE(s.CurPlatform(), nullptr);
    EXPECT_EQ(s.CurPlatform()->curPlatform, MultiPlatformType::Oppo);
    EXPECT_EQ(s.CurPlatformName(), "Oppo");
}

TEST_F(GlobalSettingDataTest, ChannelsGivenByNumberAreRead) {
    auto& s =
        GlobalSettingData::LoadFromText(R"({"allPlatformItems": [{"curPlatform": 50, "isSelected": true}]})");
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::Brisel);
}

TEST_F(GlobalSettingDataTest, NoSelectedEntryMeansNoCurrentChannel) {
    auto& s = GlobalSettingData::LoadFromText(
        R"({"allPlatformItems": [{"curPlatform": "Oppo", "isSelected": false}]})");
    // CurPlatform reports the lack of a selection as null, while CurPlatformType puts a usable
    // channel in its place.
    EXPECT_EQ(s.CurPlatform(), nullptr);
    // Callers that need a channel get GooglePlay, with one complaint however often they ask.
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
    EXPECT_EQ(log().Count("no channel entry is selected"), 1);
}

TEST_F(GlobalSettingDataTest, TheAssetDefaultsSelectGooglePlay) {
    auto& s = GlobalSettingData::LoadFromText("{}");
    ASSERT_EQ(s.allPlatformItems.size(), 2u);
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
    EXPECT_EQ(s.AppInfoTxt, "appInfo");
    EXPECT_TRUE(log().Contains("GlobalSettingData -> InitForRunning "));
}

TEST_F(GlobalSettingDataTest, ChannelOverrideSelectsAChannelEvenWithoutAnEntry) {
    ASSERT_TRUE(GlobalSettingData::SetChannelOverride("Vivo"));
    // The document has entries for iOS and Oppo, so the overriding Vivo has none of its own.
    auto& s = GlobalSettingData::LoadFromText(Settings("Oppo"));
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::Vivo);
    int selected = 0;
    for (const auto& item : s.allPlatformItems) selected += item.isSelected ? 1 : 0;
    // The override must also take the selection away from Oppo: had that entry stayed selected
    // beside Vivo, the count would be 2.
    EXPECT_EQ(selected, 1);

    // Chosen after the asset was loaded, it takes over at once.
    ASSERT_TRUE(GlobalSettingData::SetChannelOverride("Oppo"));
    EXPECT_EQ(GlobalSettingData::Instance().CurPlatformType(), MultiPlatformType::Oppo);

    // An unknown name is refused and leaves the earlier override, Oppo, in force.
    EXPECT_FALSE(GlobalSettingData::SetChannelOverride("Nowhere"));
    EXPECT_TRUE(log().Contains("No channel is named Nowhere"));
    EXPECT_EQ(GlobalSettingData::Instance().CurPlatformType(), MultiPlatformType::Oppo);
}

TEST_F(GlobalSettingDataTest, MissingChannelObjectIsLoggedOnEveryLookup) {
    auto& s = Load("XiaoMi", R"({"PreLoadPrefabs": [], "Oppo": {"chanelIds": []}})");
    EXPECT_EQ(s.CurPlatformData(), nullptr);
    EXPECT_EQ(s.CurPlatformData(), nullptr);
    // Two lookups give two lines, unlike the missing selection above, which is reported once.
    EXPECT_EQ(log().Count("未发现平台[XiaoMi]的配置，请检查appinfo文件！"), 2);
    EXPECT_EQ(s.HasDataByKey("Umeng"), nullptr);
    // With no channel object the key lookup returns null without its own complaint, so the log
    // names the missing channel and not the key.
    EXPECT_FALSE(log().Contains("未配置 Umeng"));
}

TEST_F(GlobalSettingDataTest, HasDataByKeyGivesTheChannelValueOrLogsTheMissingKey) {
    auto& s = Load("Oppo", R"({"PreLoadPrefabs": [], "Oppo": {"Umeng": {"appId": "k"}}})");
    ASSERT_NE(s.CurPlatformData(), nullptr);
    const nlohmann::json* umeng = s.HasDataByKey("Umeng");
    ASSERT_NE(umeng, nullptr);
    EXPECT_EQ((*umeng)["appId"], "k");
    EXPECT_FALSE(log().Contains("未配置"));
    EXPECT_EQ(s.HasDataByKey("UnionAd"), nullptr);
    EXPECT_TRUE(log().Contains("当前平台[Oppo]未配置 UnionAd 的key，功能未开启"));
}

// One draw against a list of weights. Weights are summed in array order, and the first id whose
// running total is at least r is chosen. With A 50 and B 50, a draw of 50 gives A (50 reaches 50)
// and 51 gives B (total 100). Since r runs from 0 to 100, a first id of weight 50 covers 51 draws,
// and even weight 0 wins on r = 0 when it stands first.
struct DrawCase {
    const char* name;
    const char* chanelIds;  // the channel object's "chanelIds" array
    int r;                  // the draw, 0 to 100
    const char* expected;   // "" when no id reaches the draw
};

TEST_F(GlobalSettingDataTest, CurChanelIdDrawsByWeight) {
    // The duplicate cases show that the second A is skipped: on a draw of 11 its 90 would lift A's
    // total to 100 and A would win, but B does. The oversized weights show that they count as 0.
    // Were 18446744073709551615 wrapped to -1, A's total would miss a draw of 0 and B would be
    // chosen instead of A. Text is read as a number even with spaces around it, so " 7 " reaches a
    // draw of 7.
    const std::vector<DrawCase> cases = {
        {"text 50 then number 50, low end", R"([{"id": "A", "rate": "50"}, {"id": "B", "rate": 50}])", 0,
         "A"},
        {"text 50 then number 50, 50 is still A", R"([{"id": "A", "rate": "50"}, {"id": "B", "rate": 50}])",
         50, "A"},
        {"text 50 then number 50, 51 is B", R"([{"id": "A", "rate": "50"}, {"id": "B", "rate": 50}])", 51,
         "B"},
        {"text 50 then number 50, top", R"([{"id": "A", "rate": "50"}, {"id": "B", "rate": 50}])", 100, "B"},
        {"30 and 30, 60 is the last reachable", R"([{"id": "A", "rate": 30}, {"id": "B", "rate": 30}])", 60,
         "B"},
        {"30 and 30, 61 reaches nothing", R"([{"id": "A", "rate": 30}, {"id": "B", "rate": 30}])", 61, ""},
        {"30 and 30, 100 reaches nothing", R"([{"id": "A", "rate": 30}, {"id": "B", "rate": 30}])", 100, ""},
        {"weight 0 first is chosen on 0", R"([{"id": "Z", "rate": 0}, {"id": "Y", "rate": 100}])", 0, "Z"},
        {"weight 0 first is passed on 1", R"([{"id": "Z", "rate": 0}, {"id": "Y", "rate": 100}])", 1, "Y"},
        {"a duplicate keeps the first weight",
         R"([{"id": "A", "rate": 10}, {"id": "A", "rate": 90}, {"id": "B", "rate": 90}])", 11, "B"},
        {"a duplicate adds no second weight",
         R"([{"id": "A", "rate": 10}, {"id": "A", "rate": 90}, {"id": "B", "rate": 90}])", 10, "A"},
        {"text that is no number weighs 0", R"([{"id": "A", "rate": "ten"}, {"id": "B", "rate": " 7 "}])", 7,
         "B"},
        {"a weight beyond 32 bits weighs 0", R"([{"id": "A", "rate": 4294967296}, {"id": "B", "rate": 5}])",
         6, ""},
        {"a weight beyond 64 bits signed weighs 0",
         R"([{"id": "A", "rate": 18446744073709551615}, {"id": "B", "rate": 1}])", 0, "A"},
        {"a missing rate weighs 0", R"([{"id": "A"}, {"id": "B", "rate": 100}])", 0, "A"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An id stored by the previous case would be returned without any draw, so the preferences
        // are emptied each time.
        oto::PlayerPrefs::DeleteAll();
        log().Clear();
        auto& s =
            Load("Oppo", std::string(R"({"PreLoadPrefabs": [], "Oppo": {"chanelIds": )") + c.chanelIds + "}}",
                 "appInfo_draw" + std::to_string(n++));
        // Seeding comes after Load and directly before the call, so nothing done while loading can
        // use up the prepared draw.
        SeedForDraw(c.r);
        EXPECT_EQ(s.CurChanelId(), c.expected);
        // A successful draw stores both the id and its channel. A draw that reaches nothing must
        // write neither key, which leaves the next call free to draw again.
        if (*c.expected != '\0') {
            EXPECT_EQ(StoredId(), c.expected);
            EXPECT_EQ(oto::PlayerPrefs::GetString(kLastKey), "Oppo");
            EXPECT_TRUE(log().Contains(std::string("随机到了 Chanel Id 为[") + c.expected + "]"));
        } else {
            EXPECT_EQ(StoredId(), "<absent>");
            EXPECT_FALSE(oto::PlayerPrefs::HasKey(kLastKey));
        }
    }
}

TEST_F(GlobalSettingDataTest, DuplicateIdsAreLogged) {
    auto& s = Load("Oppo", R"({"Oppo": {"chanelIds": [{"id": "A", "rate": 10}, {"id": "A", "rate": 90}]}})");
    // 5 is within the first A's weight of 10; the repeated id changes nothing in the result but is
    // still reported.
    SeedForDraw(5);
    EXPECT_EQ(s.CurChanelId(), "A");
    EXPECT_EQ(log().Count("Chanel Id 出现重复，检查appinfo文件"), 1);
}

TEST_F(GlobalSettingDataTest, AnUnreachedDrawIsTriedAgainOnTheNextCall) {
    auto& s = Load("Oppo", R"({"Oppo": {"chanelIds": [{"id": "A", "rate": 30}, {"id": "B", "rate": 30}]}})");
    // The weights add up to 60, so 99 is out of reach and nothing is stored. The second draw, 45,
    // is past A's 30 and within B's total of 60.
    SeedForDraw(99);
    EXPECT_EQ(s.CurChanelId(), "");
    SeedForDraw(45);
    EXPECT_EQ(s.CurChanelId(), "B");
    EXPECT_EQ(StoredId(), "B");
}

TEST_F(GlobalSettingDataTest, AStoredIdIsReturnedWithoutANewDraw) {
    auto& s = Load("Oppo", R"({"Oppo": {"chanelIds": [{"id": "A", "rate": 50}, {"id": "B", "rate": 50}]}})");
    SeedForDraw(80);
    ASSERT_EQ(s.CurChanelId(), "B");
    // A wrong channel is planted on purpose: returning the stored id must also write the current
    // channel back, as the last check shows.
    oto::PlayerPrefs::SetString(kLastKey, "Somewhere");
    // This copies the whole generator. Comparing states reveals a second draw even if it happened
    // to pick B again.
    const std::mt19937 before = oto::Random::Generator();
    EXPECT_EQ(s.CurChanelId(), "B");
    EXPECT_TRUE(oto::Random::Generator() == before) << "the second call drew again";
    EXPECT_TRUE(log().Contains("Chanel Id 已经存在 为[B]"));
    EXPECT_EQ(oto::PlayerPrefs::GetString(kLastKey), "Oppo");
}

// One broken configuration, with the placeholder id returned for it and the log line that tells it
// apart from the others.
struct SentinelCase {
    const char* name;
    const char* appInfo;
    const char* expected;
    const char* logLine;
};

TEST_F(GlobalSettingDataTest, MissingConfigurationGivesSentinelsThatAreNotStored) {
    // The checks run from the outside in: channel object, chanelIds key, array. A channel value of
    // 5 counts as present and so fails at the key, and an object under chanelIds fails at the
    // array check even though it holds an id with weight 100.
    const std::vector<SentinelCase> cases = {
        {"no channel object", R"({"PreLoadPrefabs": []})", "None_EmptyPlatform",
         "未发现平台[Oppo]的配置，请检查appinfo文件！"},
        {"no chanelIds key", R"({"Oppo": {"Umeng": {}}})", "None_EmptyChanelKey",
         "未发现平台[Oppo]的ChanelId配置，请检查appinfo文件！"},
        {"channel value is no object", R"({"Oppo": 5})", "None_EmptyChanelKey",
         "未发现平台[Oppo]的ChanelId配置，请检查appinfo文件！"},
        {"chanelIds is no array", R"({"Oppo": {"chanelIds": {"id": "A", "rate": 100}}})",
         "None_EmptyChanelArray", "平台[Oppo]的ChanelId配置不是数组，请检查appinfo文件！"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        auto& s = Load("Oppo", c.appInfo, "appInfo_sentinel" + std::to_string(n++));
        const std::mt19937 before = oto::Random::Generator();
        EXPECT_EQ(s.CurChanelId(), c.expected);
        EXPECT_TRUE(log().Contains(c.logLine));
        // A stored placeholder would be taken for a real id by later calls, so it must not reach
        // the preferences.
        EXPECT_EQ(StoredId(), "<absent>");
        EXPECT_TRUE(oto::Random::Generator() == before);
    }
}

// One start of the program with an id already stored. An empty lastSelected means that the key is
// not written at all, and an empty storedIdAfter means that the id was overwritten with empty
// text, not deleted.
struct EditorCase {
    const char* name;
    bool editor;
    const char* lastSelected;
    const char* storedIdAfter;
    const char* lastSelectedAfter;
};

TEST_F(GlobalSettingDataTest, AnEditorRunForgetsTheIdOfAnotherChannel) {
    // In the editor the id survives only when the last channel equals the current Oppo; a missing
    // last channel counts as different. On a device neither key is touched, so XiaoMi stays
    // recorded although Oppo is current.
    const std::vector<EditorCase> cases = {
        {"editor, channel switched", true, "XiaoMi", "", "Oppo"},
        {"editor, same channel", true, "Oppo", "xiaomi_main", "Oppo"},
        {"editor, first run", true, "", "", "Oppo"},
        {"device run keeps the id", false, "XiaoMi", "xiaomi_main", "XiaoMi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        oto::PlayerPrefs::DeleteAll();
        oto::PlayerPrefs::SetString(kIdKey, "xiaomi_main");
        if (*c.lastSelected != '\0') oto::PlayerPrefs::SetString(kLastKey, c.lastSelected);
        // The editor flag is set before loading because the comparison takes place during the
        // load: no call to CurChanelId follows here.
        oto::Application::SetEditor(c.editor);
        GlobalSettingData::LoadFromText(Settings("Oppo"));
        EXPECT_EQ(StoredId(), c.storedIdAfter);
        EXPECT_EQ(oto::PlayerPrefs::GetString(kLastKey), c.lastSelectedAfter);
    }
}

TEST_F(GlobalSettingDataTest, AMalformedAssetFallsBackToTheDefaults) {
    // The array and the quoted text are valid JSON but not objects, and they get the same
    // treatment as broken or empty input.
    for (const char* text : {"{not json", "[1, 2]", "", R"("text")"}) {
        SCOPED_TRACE(text);
        log().Clear();
        auto& s = GlobalSettingData::LoadFromText(text);
        EXPECT_TRUE(log().Contains("GlobalSettingData 配置文件无法解析，使用默认设置"));
        EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
        EXPECT_EQ(s.AppInfoTxt, "appInfo");
    }
}

TEST_F(GlobalSettingDataTest, FieldsOfTheWrongKindKeepTheirDefaults) {
    // Each field fails by itself: text for a flag and a number for a name leave those defaults
    // standing, and neither the bare 5 nor the unknown channel name stops the load.
    auto& s = GlobalSettingData::LoadFromText(
        R"({"isDebugMode": "yes", "AppInfoTxt": 7, "allPlatformItems": [5, {"curPlatform": "Nowhere", "isSelected": true}]})");
    EXPECT_FALSE(s.isDebugMode);
    EXPECT_EQ(s.AppInfoTxt, "appInfo");
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
}

TEST_F(GlobalSettingDataTest, AMissingAssetResourceFallsBackToTheDefaults) {
    auto& s = GlobalSettingData::Instance();
    EXPECT_TRUE(log().Contains("未发现 GlobalSettingData 配置文件，使用默认设置"));
    EXPECT_EQ(s.CurPlatformType(), MultiPlatformType::GooglePlay);
    // Comparing addresses shows that the fallback settings are kept as the one shared instance and
    // not built anew per call.
    EXPECT_EQ(&GlobalSettingData::Instance(), &s);
}

TEST_F(GlobalSettingDataTest, TheAssetResourceIsLoadedOnFirstUse) {
    // The resource has to be written before the first Instance call, since that call does the
    // loading.
    WriteResource("GlobalSettingData.json", Settings("Taptap"));
    EXPECT_EQ(GlobalSettingData::Instance().CurPlatformType(), MultiPlatformType::Taptap);
}

// The name serves both as the trace label and as the appInfo resource that the settings point to.
struct AppInfoCase {
    const char* name;
    const char* resource;  // written as "<name>.json" unless null
    const char* logLine;
};

TEST_F(GlobalSettingDataTest, AMissingOrMalformedAppInfoIsLoggedAndEmpty) {
    const std::vector<AppInfoCase> cases = {
        {"appInfo_broken", "{\"Oppo\": {", "appinfo 文件[appInfo_broken]解析失败，请检查appinfo文件！"},
        {"appInfo_array", "[{\"Oppo\": {}}]", "appinfo 文件[appInfo_array]解析失败，请检查appinfo文件！"},
        {"appInfo_none", nullptr, "未发现 appinfo 文件[appInfo_none]，请检查！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        if (c.resource != nullptr) WriteResource(std::string(c.name) + ".json", c.resource);
        auto& s = GlobalSettingData::LoadFromText(Settings("Oppo", c.name));
        // Callers get an empty object instead of null, so a failed document ends in the same
        // missing-channel path as one that lacks the channel.
        EXPECT_TRUE(s.AppInfoData().is_object());
        EXPECT_TRUE(s.AppInfoData().empty());
        EXPECT_TRUE(log().Contains(c.logLine));
        EXPECT_EQ(s.CurPlatformData(), nullptr);
        EXPECT_EQ(s.CurChanelId(), "None_EmptyPlatform");
    }
}

// The display and version texts are separate columns because they can differ from the name:
// EmptyPack shows as "白包" and has the version text "Empty".
struct ChannelNames {
    MultiPlatformType channel;
    int value;
    const char* name;
    const char* display;
    const char* version;
};

TEST(ExtensionMethodsTest, ChannelNumbersAndNames) {
    const std::vector<ChannelNames> table = {
        {MultiPlatformType::iOS, 0, "iOS", "iOS", "iOS"},
        {MultiPlatformType::GooglePlay, 1, "GooglePlay", "GooglePlay", "GooglePlay"},
        {MultiPlatformType::EmptyPack, 2, "EmptyPack", "白包", "Empty"},
        {MultiPlatformType::JuLiang, 3, "JuLiang", "巨量", "JuLiang"},
        {MultiPlatformType::ShunWan, 4, "ShunWan", "瞬玩", "ShunWan"},
        {MultiPlatformType::Vivo, 5, "Vivo", "Vivo", "Vivo"},
        {MultiPlatformType::Oppo, 6, "Oppo", "Oppo", "Oppo"},
        {MultiPlatformType::XiaoMi, 7, "XiaoMi", "XiaoMi", "XiaoMi"},
        {MultiPlatformType::YingYongBao, 8, "YingYongBao", "应用宝", "YingYongBao"},
        {MultiPlatformType::P233, 10, "P233", "233小游戏", "P233"},
        {MultiPlatformType::P2345, 11, "P2345", "2345", "P2345"},
        {MultiPlatformType::YouTou, 20, "YouTou", "YouTou", "YouTou"},
        {MultiPlatformType::FuZhou, 30, "FuZhou", "FuZhou", "FuZhou"},
        {MultiPlatformType::Taptap, 40, "Taptap", "Taptap", "Taptap"},
        {MultiPlatformType::Brisel, 50, "Brisel", "Brisel", "Brisel"},
        {MultiPlatformType::P4399, 60, "P4399", "P4399", "P4399"},
        {MultiPlatformType::MeiZu, 70, "MeiZu", "MeiZu", "MeiZu"},
        {MultiPlatformType::Kuaishou, 71, "Kuaishou", "Kuaishou", "Kuaishou"},
        {MultiPlatformType::mmy, 72, "mmy", "mmy", "mmy"},
        {MultiPlatformType::Tencent, 80, "Tencent", "Tencent", "Tencent"},
        {MultiPlatformType::TouTiao, 90, "TouTiao", "TouTiao", "TouTiao"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Settings may give a channel by number, as the test with 50 does, so renumbering an
        // enumerator would make such a document select another channel.
        EXPECT_EQ(static_cast<int>(row.channel), row.value);
        EXPECT_EQ(ToString(row.channel), row.name);
        EXPECT_EQ(MultiPlatformTypeFromName(row.name), row.channel);
        EXPECT_EQ(ExtensionMethods::GetName(row.channel), row.display);
        EXPECT_EQ(ExtensionMethods::GetVersionPlatform(row.channel), row.version);
    }
    // 9 falls between YingYongBao at 8 and P233 at 10 and has no name. The lookup by name is
    // case-sensitive, so "xiaomi" does not find XiaoMi.
    EXPECT_EQ(ToString(static_cast<MultiPlatformType>(9)), "");
    EXPECT_EQ(MultiPlatformTypeFromName("xiaomi"), std::nullopt);
}

}  // namespace
