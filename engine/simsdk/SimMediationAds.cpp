/*
 * Runs the life of a loaded ad, from the game's show call through its placeholder on screen to the
 * listener calls that report what happened. Present claims the ad's single show under the mutex,
 * then hands the screen work to the main loop. The placeholder's events come back through Tell,
 * which queues them for the Java thread. Destroy marks the ad at once and removes its placeholder
 * on the main loop, so a show still waiting there finds the mark and stops. Stage, flags and
 * listener are shared between threads under m_Mutex, while the placeholder handles belong to the
 * main loop.
 */
#include "engine/simsdk/SimMediationAds.h"

#include "engine/simsdk/SimSdkSettings.h"

namespace oto::simsdk {
namespace {

const char* ClassOf(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::RewardVideo:
            return kMMRewardVideoAd;
        case SimAdKind::VideoInterstitial:
            return kMMFullScreenInterstitialAd;
        case SimAdKind::Interstitial:
            return kMMInterstitialAd;
    }
    // Reached only by a value outside the three cases, which is treated as a plain interstitial.
    return kMMInterstitialAd;
}

std::string ShortName(const std::string& className) {
    return className.substr(className.find_last_of('.') + 1);
}

JavaResult Ok() {
    return {JavaNull{}, {}};
}

// What a rewarded video hands over with onAdReward.
class SimMediationReward : public SimJavaObject {
  public:
    SimMediationReward() : SimJavaObject("com.xiaomi.ad.mediation.rewardvideoad.MMAdReward") {
        DefineMethod("isValid", [](const JavaArgs&) -> JavaResult { return {true, {}}; });
    }
    [[nodiscard]] std::string ToString() const override { return "MMAdReward{valid=true}"; }
};

}  // namespace

SimMediationFullScreenAd::SimMediationFullScreenAd(SimAdKind kind, std::string slotId, RuntimeRef runtime)
    : SimJavaObject(ClassOf(kind)), m_Kind(kind), m_SlotId(std::move(slotId)), m_Runtime(std::move(runtime)) {
    // The plain interstitial receives its listener with the show call; the video kinds store it
    // beforehand and showAd picks it up.
    if (m_Kind == SimAdKind::Interstitial) {
        DefineMethod("show", [this](const JavaArgs& args) { return Present(sim::Object(args, 0)); });
    } else {
        DefineMethod("setInteractionListener", [this](const JavaArgs& args) -> JavaResult {
            std::lock_guard lock(m_Mutex);
            m_Listener = sim::Object(args, 0);
            return Ok();
        });
        DefineMethod("showAd", [this](const JavaArgs&) {
            JavaObjectPtr listener;
            {
                // The listener is copied and the lock dropped before Present, which takes the same
                // non-recursive mutex and would otherwise deadlock.
                std::lock_guard lock(m_Mutex);
                listener = m_Listener;
            }
            return Present(listener);
        });
    }
    const auto destroy = [this](const JavaArgs&) -> JavaResult {
        Destroy();
        return Ok();
    };
    DefineMethod("destroy", destroy);
    DefineMethod("onDestroy", destroy);
}

std::string SimMediationFullScreenAd::ToString() const {
    return ShortName(className()) + "{slot=" + m_SlotId + ", id=" + std::to_string(id()) + "}";
}

JavaResult SimMediationFullScreenAd::Present(JavaObjectPtr listener) {
    // Refused before the stage changes, so the ad stays Fresh and can still be shown with a
    // listener.
    if (!listener) return sim::NullPointer(ShortName(className()) + " shown without an interaction listener");
    bool used = false;
    {
        std::lock_guard lock(m_Mutex);
        // Test and change happen under one lock, so of two simultaneous shows just one finds the
        // ad Fresh.
        used = m_Stage != Stage::Fresh;
        if (!used) {
            m_Stage = Stage::Showing;
            m_Listener = listener;
        }
    }
    if (used) {
        // The show in progress keeps its own listener.
        TellFailure(kErrorAlreadyUsed, "the ad was already shown or destroyed", listener);
        return Ok();
    }
    if (SimSdkSettings::Current().adVideo == AdVideoChoice::Fail) {
        {
            std::lock_guard lock(m_Mutex);
            m_Stage = Stage::Done;
        }
        // No listener is passed, so Tell takes m_Listener. This must come before Release, which
        // clears it.
        TellFailure(kErrorPlayback, "the ad failed to play");
        Release();
        return Ok();
    }
    // The posted work shares ownership, so the ad survives until the main loop gets to it even if
    // the game lets go.
    auto self = std::static_pointer_cast<SimMediationFullScreenAd>(shared_from_this());
    OnMainLoop(m_Runtime, [self] { self->PutOnScreen(); });
    return Ok();
}

void SimMediationFullScreenAd::PutOnScreen() {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stage != Stage::Showing) return;  // destroyed before it reached the screen
    }
    SimAdPlaceholder* placeholder = SimAdPlaceholder::Show(m_Kind, m_SlotId, Events());
    if (placeholder == nullptr) {
        {
            std::lock_guard lock(m_Mutex);
            m_Stage = Stage::Done;
        }
        // Show returned no placeholder, so no closed event will follow; the failure is reported
        // and the listener released here instead.
        TellFailure(kErrorAlreadyUsed, "another ad is on screen");
        Release();
        return;
    }
    m_Placeholder = placeholder;
}

SimAdPlaceholderEvents SimMediationFullScreenAd::Events() {
    // The screen keeps its ad alive while it is up, as the SDK's activity would.
    auto self = std::static_pointer_cast<SimMediationFullScreenAd>(shared_from_this());
    // Turns a function taking the ad into a callback without arguments that owns a reference to
    // the ad.
    auto with = [self](auto f) { return [self, f] { f(*self); }; };
    const bool plain = m_Kind == SimAdKind::Interstitial;
    SimAdPlaceholderEvents e;
    e.shown = with([plain](SimMediationFullScreenAd& ad) { ad.Tell(plain ? "onAdShow" : "onAdShown"); });
    e.clicked = with([](SimMediationFullScreenAd& ad) { ad.Tell("onAdClicked"); });
    // Both calls are queued without delay and so arrive in this order: first the completion, then,
    // for a rewarded video only, the reward.
    e.completed = with([](SimMediationFullScreenAd& ad) {
        ad.Tell("onAdVideoComplete");
        if (ad.m_Kind == SimAdKind::RewardVideo)
            ad.Tell("onAdReward", {JavaObjectPtr(std::make_shared<SimMediationReward>())});
    });
    e.skipped = with([](SimMediationFullScreenAd& ad) { ad.Tell("onAdVideoSkipped"); });
    e.closed = with([plain](SimMediationFullScreenAd& ad) {
        {
            std::lock_guard lock(ad.m_Mutex);
            // Only Showing moves to Done, so an ad destroyed meanwhile stays Destroyed.
            if (ad.m_Stage == Stage::Showing) ad.m_Stage = Stage::Done;
        }
        ad.Tell(plain ? "onAdDismissed" : "onAdClosed");
        ad.Release();
    });
    return e;
}

void SimMediationFullScreenAd::Tell(const char* method, JavaArgs args, JavaObjectPtr listener) {
    // An explicit listener wins, as for a refused second show. After Release neither exists, and
    // CallListenerLater drops the call.
    if (!listener) {
        std::lock_guard lock(m_Mutex);
        listener = m_Listener;
    }
    // A rewarded video's onAdReward thus receives the ad and the reward, while a plain
    // interstitial's onAdRenderFail receives just the code and the message.
    if (m_Kind != SimAdKind::Interstitial) {
        // The ad itself comes first. Built anew rather than inserted at the front, which GCC 12's
        // optimizer takes for a read of an uninitialized variant.
        JavaArgs withAd;
        withAd.reserve(args.size() + 1);
        withAd.push_back(JavaValue(JavaObjectPtr(shared_from_this())));
        for (JavaValue& a : args) withAd.push_back(std::move(a));
        args = std::move(withAd);
    }
    CallListenerLater(m_Runtime, std::move(listener), method, std::move(args));
}

void SimMediationFullScreenAd::TellFailure(std::int32_t code, const std::string& message,
                                           JavaObjectPtr listener) {
    // The rewarded video gets one error object; the interstitials get code and message as two
    // separate arguments.
    if (m_Kind == SimAdKind::RewardVideo) {
        Tell("onAdError", {JavaObjectPtr(std::make_shared<SimAdError>(kMMAdError, code, message))},
             std::move(listener));
    } else {
        Tell("onAdRenderFail", {code, message}, std::move(listener));
    }
}

void SimMediationFullScreenAd::Release() {
    std::lock_guard lock(m_Mutex);
    // Calls already queued hold their own reference to the listener and still arrive.
    m_Listener = nullptr;
}

void SimMediationFullScreenAd::Destroy() {
    {
        std::lock_guard lock(m_Mutex);
        // Set at once, not in the posted work, so that a PutOnScreen already queued ahead of the
        // removal sees it and shows nothing.
        m_Stage = Stage::Destroyed;
    }
    auto self = std::static_pointer_cast<SimMediationFullScreenAd>(shared_from_this());
    OnMainLoop(m_Runtime, [self] {
        if (SimAdPlaceholder* p = self->m_Placeholder.get()) p->Dismiss();
        self->m_Placeholder = nullptr;
    });
}

SimMediationBannerAd::SimMediationBannerAd(std::string slotId, RuntimeRef runtime)
    : SimJavaObject(kMMBannerAd), m_SlotId(std::move(slotId)), m_Runtime(std::move(runtime)) {
    DefineMethod("show", [this](const JavaArgs& args) { return Present(sim::Object(args, 0)); });
    const auto destroy = [this](const JavaArgs&) -> JavaResult {
        Destroy();
        return Ok();
    };
    DefineMethod("destroy", destroy);
    DefineMethod("onDestroy", destroy);
}

std::string SimMediationBannerAd::ToString() const {
    return "MMBannerAd{slot=" + m_SlotId + ", id=" + std::to_string(id()) + "}";
}

JavaResult SimMediationBannerAd::Present(JavaObjectPtr listener) {
    if (!listener) return sim::NullPointer("MMBannerAd shown without an action listener");
    bool refused = false;
    {
        std::lock_guard lock(m_Mutex);
        // A destroyed banner is refused as well, even if it was never shown.
        refused = m_Shown || m_Destroyed;
        if (!refused) m_Listener = listener;
        m_Shown = true;
    }
    if (refused) {
        // The refused caller's listener is addressed directly, because m_Listener may belong to
        // the earlier show.
        CallListenerLater(m_Runtime, listener, "onAdRenderFail",
                          {kErrorAlreadyUsed, std::string("the banner was already shown or destroyed")});
        return Ok();
    }
    auto self = std::static_pointer_cast<SimMediationBannerAd>(shared_from_this());
    OnMainLoop(m_Runtime, [self] {
        {
            std::lock_guard lock(self->m_Mutex);
            // Destroy may have run between the show call and this work; then no strip goes up.
            if (self->m_Destroyed) return;
        }
        auto tell = [self](const char* method) { return [self, method] { self->Tell(method); }; };
        // The callbacks fill SimBannerEvents by position: shown, clicked, dismissed. Each holds
        // the ad, so it lives as long as the strip keeps them. onAdShow is queued from inside
        // Show, before m_Strip is set, which works because Tell needs only the listener.
        self->m_Strip = SimAdPlaceholderBanner::Show(
            self->m_SlotId, {tell("onAdShow"), tell("onAdClicked"), tell("onAdDismissed")});
    });
    return Ok();
}

// Unlike the video ads' Tell, this passes the arguments on without putting the ad in front.
void SimMediationBannerAd::Tell(const char* method, JavaArgs args) {
    JavaObjectPtr listener;
    {
        std::lock_guard lock(m_Mutex);
        listener = m_Listener;
    }
    CallListenerLater(m_Runtime, std::move(listener), method, std::move(args));
}

void SimMediationBannerAd::Destroy() {
    {
        std::lock_guard lock(m_Mutex);
        m_Destroyed = true;
    }
    auto self = std::static_pointer_cast<SimMediationBannerAd>(shared_from_this());
    OnMainLoop(m_Runtime, [self] {
        // Dismiss doesn't run the dismissed event, so the listener hears onAdDismissed only for
        // the close button, not for a destroy.
        if (SimAdPlaceholderBanner* strip = self->m_Strip.get()) strip->Dismiss();
        self->m_Strip = nullptr;
    });
}

}  // namespace oto::simsdk
