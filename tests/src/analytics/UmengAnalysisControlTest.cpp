// The analytics provider over the Umeng SDK, reached through the Java bridge: how it starts the
// SDK, what reaches the SDK and what reaches the log, by the log setting and in a development
// run; and the manager's first-instance rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/GlobalSettingData.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvAnalysis::NuvAnalysisManager;

constexpr const char* kAgent = "com.umeng.analytics.MobclickAgent";
constexpr const char* kConfigure = "com.umeng.commonsdk.UMConfigure";

// Shared steps for the tests below: a manager built and started in one call, a spy on the bridge,
// and one fixed batch of calls. Spies and channel settings have to be in place before MakeManager,
// because InitService is what starts the SDK.
class UmengAnalysisControlTest : public GameTestFixture {
  protected:
    // A manager whose provider comes from the shipped "DefaultAnalysisPrefab".
    NuvAnalysisManager* MakeManager() {
        oto::GameObject* go = oto::GameObject::Create("Analytics");
        auto* manager = go->AddComponent<NuvAnalysisManager>();
        manager->InitService();
        return manager;
    }
    // Counts what reaches the SDK's recording calls (in place of the simulated SDK's own).
    std::shared_ptr<std::vector<std::string>> SpyOnTheSdk() {
        // Shared, because the registered lambdas hold the list by value and stay with the bridge
        // after this function returns; the caller reads the same list through its own pointer.
        auto calls = std::make_shared<std::vector<std::string>>();
        for (const char* method : {"onEvent", "onEventObject", "onPageStart", "onPageEnd"}) {
            simJava().RegisterStaticMethod(
                kAgent, method, [calls, method](const oto::JavaArgs& args) -> oto::JavaResult {
                    // Takes the second argument when there are several and the first when there is
                    // one, so the event or page name is kept, as in "onEvent Game_start". An empty
                    // argument list would throw from at().
                    calls->push_back(std::string(method) + " " +
                                     oto::JavaValueText(args.at(args.size() > 1 ? 1 : 0)));
                    return {};
                });
        }
        return calls;
    }
    // Three events and two page calls. The order matters, since the tests compare the SDK's calls
    // as an ordered list.
    static void SendOneOfEach(NuvAnalysisManager* m) {
        m->SendEvent("Game_start");
        m->SendEventByDic("Finish_day1_1_Lv1", {{"Play_time", "12"}, {"Money", "10"}});
        m->SendEventByValue("Level", "3");
        m->SendPageBegin("Game");
        m->SendPageEnd("Game");
    }
};

TEST_F(UmengAnalysisControlTest, TheSdkStartsWithTheChannelsKeyAndThisDevicesChannelId) {
    SelectChannel(MultiPlatformType::Oppo);
    // Filled by reference from the handler, so it must be declared before MakeManager and outlive
    // every init call.
    std::vector<oto::JavaArgs> inits;
    simJava().RegisterStaticMethod(kConfigure, "init",
                                   [&inits](const oto::JavaArgs& args) -> oto::JavaResult {
                                       inits.push_back(args);
                                       return {};
                                   });
    std::vector<bool> logSwitch;
    simJava().RegisterStaticMethod(kConfigure, "setLogEnabled",
                                   [&logSwitch](const oto::JavaArgs& args) -> oto::JavaResult {
                                       // Throws unless the argument is a bool, so a switch sent as
                                       // a number or text would fail here too.
                                       logSwitch.push_back(std::get<bool>(args.at(0)));
                                       return {};
                                   });
    MakeManager();
    const std::string channelId = NuvFramework::GlobalSettingData::Instance().CurChanelId();
    // The line carries both the key and the channel id, so the id is read from the settings
    // instead of being written out.
    EXPECT_TRUE(log().Contains("Umeng SDK id [umeng-oppo-appkey] Chanel Id [" + channelId + "] 功能已开启"));
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(std::get<oto::JavaObjectPtr>(inits[0].at(0)), simJava().currentActivity());
    EXPECT_EQ(inits[0].at(1), oto::JavaValue{std::string("umeng-oppo-appkey")});
    EXPECT_EQ(inits[0].at(2), oto::JavaValue{channelId});
    // The comparison covers the held type as well as the value: a 1 sent as another integer type
    // would not match.
    EXPECT_EQ(inits[0].at(3), oto::JavaValue{std::int32_t{1}});
    // One entry, false: the switch is set exactly once during the start, and to off.
    EXPECT_EQ(logSwitch, std::vector<bool>{false});
}

TEST_F(UmengAnalysisControlTest, TheLogSettingAndTheDevelopmentRunDecideWhereEachCallGoes) {
    // The parameters are expected in key order, not sending order: Play_time is sent first but
    // Money is logged first.
    const std::vector<std::string> logLines = {
        R"(UmengAnalysisControl -> SendEvent: {"Game_start":""})",
        R"(UmengAnalysisControl -> SendEventByDic: {"Finish_day1_1_Lv1":{"Money":"10","Play_time":"12"}})",
        R"(UmengAnalysisControl -> SendEventByValue: {"Level":"3"})",
        "UmengAnalysisControl -> PageBegin: Game",
        "UmengAnalysisControl -> PageEnd: Game",
    };
    // An event with a dictionary goes to onEventObject, while a plain event and one with a single
    // value both go to onEvent.
    const std::vector<std::string> sdkCalls = {"onEvent Game_start", "onEventObject Finish_day1_1_Lv1",
                                               "onEvent Level", "onPageStart Game", "onPageEnd Game"};
    struct Case {
        const char* name;
        bool logOn;
        bool editor;
    };
    for (const Case& c : {Case{"log off", false, false}, Case{"log on", true, false},
                          Case{"editor, log on", true, true}, Case{"editor, log off", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh run; a manager left from the case before would count as the
        // first, and the new one would remove itself.
        Relaunch();
        oto::Application::SetEditor(c.editor);
        auto calls = SpyOnTheSdk();
        NuvAnalysisManager* manager = MakeManager();
        // Drops the start-up lines, so the counts below cover only the five calls.
        log().Clear();
        // Read when each call is made, not when the manager started.
        NuvFramework::GlobalSettingData::Instance().EnableAnalysisLog = c.logOn;
        SendOneOfEach(manager);
        // An exact count also catches a line logged twice. The editor flag plays no part here:
        // "editor, log on" still expects all five lines.
        for (const std::string& line : logLines) EXPECT_EQ(log().Count(line), c.logOn ? 1 : 0) << line;
        // The log setting plays no part here: "log off" still expects all five SDK calls, and
        // either editor case expects none.
        EXPECT_EQ(*calls, c.editor ? std::vector<std::string>{} : sdkCalls);
    }
}

TEST_F(UmengAnalysisControlTest, TheRecordHoldsEveryCallWithItsParametersOnceTheSdkStarted) {
    MakeManager();
    SendOneOfEach(NuvAnalysisManager::Instance());
    // Five calls leave three entries, since the two page calls are not listed among the events.
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"Game_start", "Finish_day1_1_Lv1", "Level"}));
}

TEST_F(UmengAnalysisControlTest, WithoutAnAppKeyTheSdkStaysOffButStillHearsTheCalls) {
    struct Case {
        const char* name;
        const char* channelObject;
        const char* expectedLog;
    };
    // A missing Umeng block and a block with an empty appId are told apart by their log lines, and
    // both must leave the SDK unstarted.
    const std::vector<Case> cases = {
        {"no Umeng key", R"({"chanelIds": [{"id": "o", "rate": 100}]})",
         "当前平台[Oppo]未配置 Umeng 的key，功能未开启"},
        {"empty app id", R"({"Umeng": {"appId": ""}})", "Umeng SDK id 为空，功能未开启"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        log().Clear();
        UseResourceCopy({"GlobalSettingData.json", "DefaultAnalysisPrefab.prefab.json"});
        WriteResource("appInfo.json",
                      std::string(R"({"PreLoadPrefabs": [], "Oppo": )") + c.channelObject + "}");
        SelectChannel(MultiPlatformType::Oppo);
        auto calls = SpyOnTheSdk();
        NuvAnalysisManager* manager = MakeManager();
        EXPECT_TRUE(log().Contains(c.expectedLog));
        // The expected messages end in "未开启", so they cannot match this text by accident.
        EXPECT_FALSE(log().Contains("功能已开启"));
        manager->SendEvent("Game_start");
        EXPECT_EQ(*calls, std::vector<std::string>{"onEvent Game_start"}) << "the SDK drops it itself";
    }
    // Runs the empty-id case again without the spy, so that the simulated SDK itself handles the
    // call and its record can be checked.
    Relaunch();
    UseResourceCopy({"GlobalSettingData.json", "DefaultAnalysisPrefab.prefab.json"});
    WriteResource("appInfo.json", R"({"PreLoadPrefabs": [], "Oppo": {"Umeng": {"appId": ""}}})");
    SelectChannel(MultiPlatformType::Oppo);
    MakeManager()->SendEvent("Game_start");
    EXPECT_TRUE(RecordedEvents().empty()) << "a call before the SDK's start is dropped";
}

TEST_F(UmengAnalysisControlTest, ASecondManagerRemovesItselfAndKeepsTheFirst) {
    NuvAnalysisManager* first = MakeManager();
    oto::GameObject* later = oto::GameObject::Create("SceneAnalytics");
    // A handle instead of a raw pointer, because the component is destroyed during the test and
    // the handle then tests false.
    oto::Handle<NuvAnalysisManager> second = later->AddComponent<NuvAnalysisManager>();
    second->InitService();
    // Checked before the frame ends as well: even while both exist, the second InitService must
    // not replace the instance.
    EXPECT_EQ(NuvAnalysisManager::Instance(), first);
    // The removal takes effect with the frame, so the handle is tested only after this step.
    Step();
    EXPECT_FALSE(second) << "the second manager is gone after the frame";
    EXPECT_EQ(NuvAnalysisManager::Instance(), first);
    first->SendEvent("Game_start");
    EXPECT_EQ(RecordedEvents(), std::vector<std::string>{"Game_start"})
        << "sent once, by the first manager only";
}

}  // namespace
