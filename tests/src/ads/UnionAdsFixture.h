#pragma once
// A launch with the mediation ad provider as the service root holds it: an ad manager on a root
// object and the shipped provider template ("Prefabs/UnionAdsRoot") under it, the channel's
// "UnionAd" settings written for the test, the simulated SDKs of the fixture, an event system
// for taps, and records of the provider's callbacks and the hub's ad events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/ui/EventSystem.h"
#include "src/ads/NuvAdsManager.h"
#include "src/ads/UnionAdsControl.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/NuvEvents.h"
#include "tests/support/GameTestFixture.h"

class UnionAdsFixture : public GameTestFixture {
  protected:
    using UnionAdsControl = NuvAds::UnionAdsControl;
    using Status = NuvAds::NuvAdsStatus;

    void SetUp() override {
        GameTestFixture::SetUp();
        NuvOnGUIDebug::Reset();
        UseResourceCopy({"GlobalSettingData.json", "Prefabs/UnionAdsRoot.prefab.json"});
        SelectChannel(MultiPlatformType::Oppo);
        oto::simsdk::SimSdkSettings::Current().adLatency = 0.5;
    }
    void TearDown() override {
        NuvOnGUIDebug::Reset();
        GameTestFixture::TearDown();
    }

    // One "UnionAd" element with these slot ids, for this device's sub-channel "oppo_a" unless
    // another is named.
    static std::string Entry(const std::string& pageAds, const std::string& fullScreen,
                             const std::string& feedAds = "feed-1", const std::string& chanelId = "oppo_a") {
        return R"({"chanelId": ")" + chanelId +
               R"(", "appId": "30781264", "appKey": "key", "appName": "Otoclinic",
                   "banner": "ban-1", "rv": "rv-1", "pageAds": ")" +
               pageAds + R"(", "fullScreen": ")" + fullScreen + R"(", "feedAds": ")" + feedAds +
               R"(", "splashAds": "spl-1"})";
    }
    // The channel object's "UnionAd" value as JSON text ("" leaves the key out).
    void WriteUnionAd(const std::string& unionAd) {
        std::string channel = R"("chanelIds": [{"id": "oppo_a", "rate": 100}])";
        if (!unionAd.empty()) channel += R"(, "UnionAd": )" + unionAd;
        WriteResource("appInfo.json", R"({"PreLoadPrefabs": [], "Oppo": {)" + channel + "}}");
    }

    // The root with its ad manager and the provider template under it, initialised as the root
    // does it. Records the provider's callbacks and the hub's ad events.
    UnionAdsControl* MakeProvider() {
        oto::GameObject* root = oto::GameObject::Create("Root");
        manager = root->AddComponent<NuvAds::NuvAdsManager>();
        auto prefab = oto::Prefab::Load("Prefabs/UnionAdsRoot");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        oto::Instantiate(prefab, root->transform());
        oto::GameObject::Create("EventSystem")->AddComponent<oto::EventSystem>();
        manager->InitService();
        provider = UnionAdsControl::Instance();
        EXPECT_NE(provider, nullptr);
        if (provider == nullptr) return nullptr;
        provider->SetRvResultAc(NuvAds::AppendAc(provider->RvResultAc(), [this](bool r) {
            calls.push_back(r ? "RvResultAc(true)" : "RvResultAc(false)");
        }));
        provider->SetRvClosedAc(
            NuvAds::AppendAc(provider->RvClosedAc(), [this] { calls.push_back("RvClosedAc"); }));
        NuvEvents::rewardVideoResultEvent.Add(
            this, 0, [this](const std::shared_ptr<AdsItemData>& item, bool r) {
                hub.push_back(std::string("rewardVideoResult ") + (item ? item->rvItemId : "-") +
                              (r ? " true" : " false"));
            });
        Listen(NuvEvents::RvShowedEvent, "RvShowed");
        Listen(NuvEvents::PageAdsShowedEvent, "PageAdsShowed");
        Listen(NuvEvents::pageAdsCloseEvent, "pageAdsClose");
        Listen(NuvEvents::BannerShowEvent, "BannerShow");
        Listen(NuvEvents::BannerFailedEvent, "BannerFailed");
        Listen(NuvEvents::BannerNotInitEvent, "BannerNotInit");
        Listen(NuvEvents::FeedAdsLoadedEvent, "FeedAdsLoaded");
        Listen(NuvEvents::FeedAdsShowedEvent, "FeedAdsShowed");
        Listen(NuvEvents::FeedAdsClickedEvent, "FeedAdsClicked");
        Listen(NuvEvents::FeedAdsClosedEvent, "FeedAdsClosed");
        Listen(NuvEvents::FeedAdsFailedEvent, "FeedAdsFailed");
        return provider;
    }

    // Steps until the provider has started and its first video and interstitial are loaded.
    void StartAds() {
        ASSERT_TRUE(StepUntil([this] { return provider->m_AdsInited; }, 60 * 10)) << "the SDK never started";
        Step(static_cast<int>(oto::simsdk::SimSdkSettings::Current().adLatency * 60) + 2);
    }

    [[nodiscard]] int Heard(const std::string& what) const {
        return static_cast<int>(std::count(hub.begin(), hub.end(), what));
    }

    void TapAt(const oto::Rect& r) {
        const oto::Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
        oto::EventSystem::InjectPointerDown(0, p);
        Step();
        oto::EventSystem::InjectPointerUp(0, p);
        Step();
    }

    NuvAds::NuvAdsManager* manager = nullptr;
    UnionAdsControl* provider = nullptr;
    std::vector<std::string> calls;  // the provider's result and closed callbacks, in order
    std::vector<std::string> hub;    // the hub's ad events, in order

  private:
    void Listen(NuvEvents::PlainEvent& event, const char* name) {
        event.Add(this, 0, [this, name] { hub.push_back(name); });
    }
};
