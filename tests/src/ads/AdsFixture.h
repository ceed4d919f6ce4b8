#pragma once
// A launch with an ad manager and a stand-in ad network under it (the way the service root
// holds a channel's provider), an analytics manager that records every event with its
// parameters, and records of the hub's ad results and of the publisher events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameBriselEvent.h"
#include "src/analytics/NuvAnalysisBase.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/AdsItemData.h"
#include "src/frame/NuvEvents.h"
#include "tests/src/ads/FakeAdsProvider.h"
#include "tests/support/GameTestFixture.h"

// Every event as "Name" or "Name k=v k=v" (parameters in name order).
class RecordingAnalytics : public oto::Component, public NuvAnalysis::NuvAnalysisBase {
  public:
    std::vector<std::string> events;

    void InitAnalysis() override {}
    void SendEvent(const std::string& k, bool) override { events.push_back(k); }
    void SendEventByValue(const std::string& k, const std::string& v, bool) override {
        events.push_back(k + " " + v);
    }
    void SendEventByDic(const std::string& k, const NuvAnalysis::EventParams& d, bool) override {
        std::string line = k;
        for (const auto& [name, value] : d) line += " " + name + "=" + value;
        events.push_back(line);
    }
    void EndAnalysis() override {}
    void PageBegin(const std::string&, bool) override {}
    void PageEnd(const std::string&, bool) override {}

    [[nodiscard]] int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
};

class AdsFixture : public GameTestFixture {
  protected:
    struct Result {
        std::string item;  // "(none)" for a null item
        bool ok;
        bool operator==(const Result&) const = default;
    };

    void SetUp() override {
        GameTestFixture::SetUp();
        oto::MainLoop::Clear();
        BuildAds();
        GameBriselEvent::sentEvent.Add(
            this, 0, [this](const std::string& label, const GameBriselEvent::EventParams& p) {
                std::string line = label;
                for (const auto& [name, value] : p) line += " " + name + "=" + value;
                brisel.push_back(line);
            });
    }
    void TearDown() override {
        GameBriselEvent::sentEvent.Remove(this, 0);
        oto::MainLoop::Clear();
        GameTestFixture::TearDown();
    }

    // The analytics manager, the ad manager and its provider; the manager initialised as the
    // root does it.
    void BuildAds() {
        oto::GameObject* analyticsObject = oto::GameObject::Create("Analytics");
        auto* analysis = analyticsObject->AddComponent<NuvAnalysis::NuvAnalysisManager>();
        analysis->LoadPrefabs = {};
        analytics = analyticsObject->AddComponent<RecordingAnalytics>();
        analysis->InitAnalysis();

        oto::GameObject* root = oto::GameObject::Create("Ads");
        ads = root->AddComponent<NuvAds::NuvAdsManager>();
        oto::GameObject* child = oto::GameObject::Create("Provider");
        child->transform()->SetParent(root->transform());
        provider = child->AddComponent<FakeAdsProvider>();
        ads->InitService();

        rv.clear();
        fuSc.clear();
        NuvEvents::rewardVideoResultEvent.Add(this, 1,
                                              [this](const std::shared_ptr<AdsItemData>& item, bool ok) {
                                                  rv.push_back({item ? item->rvItemId : "(none)", ok});
                                              });
        NuvEvents::fullScreenAdsResultAc.Add(this, 2,
                                             [this](const std::shared_ptr<AdsItemData>& item, bool ok) {
                                                 fuSc.push_back({item ? item->rvItemId : "(none)", ok});
                                             });
    }

    static std::shared_ptr<AdsItemData> Item(const std::string& id) {
        return std::make_shared<AdsItemData>(id, 1);
    }

    // Frames for `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    NuvAds::NuvAdsManager* ads = nullptr;
    FakeAdsProvider* provider = nullptr;
    RecordingAnalytics* analytics = nullptr;
    std::vector<Result> rv;
    std::vector<Result> fuSc;
    std::vector<std::string> brisel;
};
