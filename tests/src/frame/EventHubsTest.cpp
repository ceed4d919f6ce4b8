// The two event hubs: listeners in subscription order, one call per subscription, nothing left
// behind by a listener that went away, and the canvas helper.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/frame/GameEvents.h"
#include "src/frame/NuvEvents.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "tests/support/GameTestFixture.h"

namespace {

// Subscribes small recording listeners to the NuvEvents and GameEvents hubs, raises events and
// compares what arrived. The listeners append their label and argument to one shared vector, so
// its order is the order of the calls across listeners. The vector is a global that outlives each
// fixture object, which is why SetUp empties it before a test. The canvas tests record into a
// local vector instead, and the last test checks the shared values after a reset.
std::vector<std::string> g_Calls;

struct Listener {
    std::string label;
    void OnClick(const std::string& button) { g_Calls.push_back(label + ":" + button); }
    void OnLevel(int level) { g_Calls.push_back(label + ":" + std::to_string(level)); }
};

class EventHubsTest : public GameTestFixture {
  protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        g_Calls.clear();
    }
};

TEST_F(EventHubsTest, ListenersAreCalledInSubscriptionOrderOncePerSubscription) {
    Listener a{"a"}, b{"b"}, c{"c"};
    NuvEvents::uiButtonClickEvent.Add(&b, &Listener::OnClick);
    NuvEvents::uiButtonClickEvent.Add(&a, &Listener::OnClick);
    NuvEvents::uiButtonClickEvent.Add(&c, &Listener::OnClick);
    // The second subscription of a is not merged with the first: it takes its own place at the
    // end, so a is called second and fourth.
    NuvEvents::uiButtonClickEvent.Add(&a, &Listener::OnClick);
    NuvEvents::uiButtonClickEvent("StartBtn");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:StartBtn", "a:StartBtn", "c:StartBtn", "a:StartBtn"}));

    // One removal takes away one of a's two subscriptions and nobody else's.
    g_Calls.clear();
    // The expected order b, a, c shows that the later of a's subscriptions goes; dropping the
    // earlier one would leave b, c, a.
    NuvEvents::uiButtonClickEvent.Remove(&a, &Listener::OnClick);
    NuvEvents::uiButtonClickEvent("StartBtn");
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:StartBtn", "a:StartBtn", "c:StartBtn"}));
}

TEST_F(EventHubsTest, GameHubKeepsListenersApartByTarget) {
    Listener a{"a"}, b{"b"};
    GameEvents::SelectLevelAc.Add(&a, &Listener::OnLevel);
    GameEvents::SelectLevelAc.Add(&b, &Listener::OnLevel);
    // Both subscriptions name the same method, so the target object alone tells them apart.
    GameEvents::SelectLevelAc.Remove(&a, &Listener::OnLevel);
    GameEvents::SelectLevelAc(7);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b:7"}));
}

TEST_F(EventHubsTest, RaisingAfterTheOnlyListenerWasDestroyedDoesNothing) {
    // The consent popup's buttons listen to the hub's "act as if clicked" while they exist.
    GamePolicyServicePopup* popup = GamePolicyServicePopup::Create(nullptr);
    ASSERT_NE(popup, nullptr);
    // Without this check the one after the destruction could pass simply because the popup had
    // never subscribed.
    ASSERT_TRUE(NuvEvents::handleUiButtonEvent.HasListeners());
    oto::Destroy(popup->gameObject());
    Step();
    EXPECT_FALSE(NuvEvents::handleUiButtonEvent.HasListeners());
    // Under the address sanitizer a stale callback would be caught here.
    NuvEvents::handleUiButtonEvent("AgreeBtn");
    EXPECT_FALSE(GamePolicyServicePopup::IsAgreed());
}

TEST_F(EventHubsTest, SetCanvasAlphaPassesItsFourValuesToEveryCanvasGroup) {
    std::vector<std::tuple<std::string, bool, float, float>> seen;
    // Without a canvas group nothing is called (and nothing breaks).
    NuvEvents::SetCanvasAlpha("StartPanel", true, 1.0f, 0.3f);

    // A lambda cannot be compared with another, so the owner and the number 1 given here form the
    // key that Remove takes below.
    NuvEvents::SetCanvasAlphaAc.Add(this, 1,
                                    [&](const std::string& name, bool raycast, float alpha, float time) {
                                        seen.emplace_back(name, raycast, alpha, time);
                                    });
    NuvEvents::SetCanvasAlpha("SettingPanel", false, 0.25f, 0.5f);
    NuvEvents::SetCanvasAlpha("AllCanvas", true, 1.0f, 0.0f);
    NuvEvents::SetCanvasAlphaAc.Remove(this, 1);
    // Raised after the removal: a "Gold" entry in seen would mean the callback was still
    // subscribed.
    NuvEvents::SetCanvasAlpha("Gold", true, 1.0f, 0.0f);

    using Call = std::tuple<std::string, bool, float, float>;
    EXPECT_EQ(seen,
              (std::vector<Call>{{"SettingPanel", false, 0.25f, 0.5f}, {"AllCanvas", true, 1.0f, 0.0f}}));
}

TEST_F(EventHubsTest, ResetAllRestoresTheSharedValues) {
    // The values are moved off their defaults first, so the checks below can tell a real reset
    // from values that never changed.
    NuvEvents::BannerAdEnable = false;
    NuvEvents::RvFailedTimeLimit = 3.0f;
    NuvEvents::enableUiTouch = false;
    NuvEvents::ResetAll();
    EXPECT_TRUE(NuvEvents::BannerAdEnable);
    EXPECT_EQ(NuvEvents::BannerFailedTimeLimit, 15.0f);
    EXPECT_EQ(NuvEvents::RvFailedTimeLimit, 15.0f);
    EXPECT_EQ(NuvEvents::PageAdsFailedTimeLimit, 15.0f);
    EXPECT_EQ(NuvEvents::FvFailedTimeLimit, 15.0f);
    EXPECT_EQ(NuvEvents::FeedAdsFailedTimeLimit, 15.0f);
    EXPECT_TRUE(NuvEvents::enableUiTouch);
}

}  // namespace
