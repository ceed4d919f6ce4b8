// Events sent before the analytics providers are found reach them once they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/analytics/NuvAnalysisBase.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/GlobalSettingData.h"
#include "tests/support/GameTestFixture.h"

namespace {

// Writes every call as one line: "kind key value log".
class RecordingProvider : public oto::Component, public NuvAnalysis::NuvAnalysisBase {
  public:
    // Holds the calls in order of arrival, so a test compares order, values and log settings with
    // one expected list.
    std::vector<std::string> calls;
    // Add reads this flag. A call delivered ahead of InitAnalysis puts an extra "before init"
    // entry into the list, and the exact comparisons then fail.
    bool initialised = false;

    void InitAnalysis() override { initialised = true; }
    void SendEvent(const std::string& k, bool log) override { Add("event", k, "", log); }
    void SendEventByValue(const std::string& k, const std::string& v, bool log) override {
        Add("value", k, v, log);
    }
    // Flattens the parameters into the value field: {{"Count", "2"}} becomes "Count=2;", with a
    // semicolon after the last pair too.
    void SendEventByDic(const std::string& k, const NuvAnalysis::EventParams& d, bool log) override {
        std::string v;
        for (const auto& [name, value] : d) v += name + "=" + value + ";";
        Add("dic", k, v, log);
    }
    void EndAnalysis() override { calls.emplace_back("end"); }
    void PageBegin(const std::string& k, bool log) override { Add("begin", k, "", log); }
    void PageEnd(const std::string& k, bool log) override { Add("end", k, "", log); }

  private:
    // An empty value still gets its separators, which is why expected lines such as "event
    // Game_start  log" have two spaces.
    void Add(const std::string& kind, const std::string& k, const std::string& v, bool log) {
        if (!initialised) calls.emplace_back("before init");
        calls.push_back(kind + " " + k + " " + v + " " + (log ? "log" : "quiet"));
    }
};

class NuvAnalysisManagerTest : public GameTestFixture {
  protected:
    // LoadPrefabs is emptied before InitAnalysis can run, so the only providers to be found are
    // those a test adds to the manager's object itself.
    NuvAnalysis::NuvAnalysisManager* MakeManager() {
        oto::GameObject* go = oto::GameObject::Create("Analytics");
        auto* manager = go->AddComponent<NuvAnalysis::NuvAnalysisManager>();
        manager->LoadPrefabs = {};
        return manager;
    }
};

TEST_F(NuvAnalysisManagerTest, CallsBeforeTheProvidersAreFoundAreDeliveredInOrderWithTheirLogSetting) {
    auto* manager = MakeManager();
    auto& settings = NuvFramework::GlobalSettingData::Instance();
    // The setting is on for the first call only and off again before delivery. "log" on the first
    // line and "quiet" on the others therefore shows that each kept call carries the setting from
    // the moment it was made.
    settings.EnableAnalysisLog = true;
    manager->SendEvent("Game_start");
    settings.EnableAnalysisLog = false;
    manager->SendEventByDic("Start_day1_1_Lv1", {{"Count", "2"}});
    manager->SendEventByValue("Level", "3");
    manager->SendPageBegin("Game");
    EXPECT_EQ(manager->PendingCount(), 4u);

    // The provider appears under the manager only now, as a channel's preloaded object would.
    auto* provider = manager->gameObject()->AddComponent<RecordingProvider>();
    // The kept calls are replayed inside InitAnalysis, with no frame step needed. The page end
    // sent afterwards goes straight to the provider and so comes last.
    manager->InitAnalysis();
    manager->SendPageEnd("Game");
    EXPECT_EQ(provider->calls,
              (std::vector<std::string>{"event Game_start  log", "dic Start_day1_1_Lv1 Count=2; quiet",
                                        "value Level 3 quiet", "begin Game  quiet", "end Game  quiet"}));
    EXPECT_EQ(manager->PendingCount(), 0u);
}

TEST_F(NuvAnalysisManagerTest, WithoutAnyProviderTheKeptCallsAreDroppedAndTheQueueStaysBounded) {
    auto* manager = MakeManager();
    // Ten calls more than the queue holds, so the count below stays at the limit instead of
    // following the number sent.
    for (std::size_t i = 0; i < NuvAnalysis::NuvAnalysisManager::kMaxPending + 10; ++i) {
        manager->SendEvent("e" + std::to_string(i));
    }
    EXPECT_EQ(manager->PendingCount(), NuvAnalysis::NuvAnalysisManager::kMaxPending);
    manager->InitAnalysis();
    // The message says that no event component was found.
    EXPECT_TRUE(log().Contains("未发现事件组件"));
    EXPECT_EQ(manager->PendingCount(), 0u);
    manager->SendEvent("later");
    EXPECT_EQ(manager->PendingCount(), 0u) << "after the search, sends are no-ops";
}

TEST_F(NuvAnalysisManagerTest, TheOldestKeptCallsGoFirstWhenTheQueueIsFull) {
    auto* manager = MakeManager();
    // Two calls too many push out e0 and e1, so the first one delivered is e2.
    for (std::size_t i = 0; i < NuvAnalysis::NuvAnalysisManager::kMaxPending + 2; ++i) {
        manager->SendEvent("e" + std::to_string(i));
    }
    auto* provider = manager->gameObject()->AddComponent<RecordingProvider>();
    manager->InitAnalysis();
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(provider->calls.size(), NuvAnalysis::NuvAnalysisManager::kMaxPending);
    EXPECT_EQ(provider->calls.front(), "event e2  quiet");
}

}  // namespace
