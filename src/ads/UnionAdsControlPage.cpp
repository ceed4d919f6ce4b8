// Page ads: the video interstitial when a full-screen slot is set, else the plain one. Loads,
// shows, the two interaction listeners and the closed step.
#include "engine/core/Debug.h"
#include "src/ads/UnionAdsControl.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/NuvEvents.h"

namespace NuvAds {

namespace {

constexpr const char* kAdConfigClass = "com.xiaomi.ad.mediation.MMAdConfig";
constexpr const char* kFuScLoaderClass =
    "com.xiaomi.ad.mediation.fullscreeninterstitial.MMAdFullScreenInterstitial";
// The `$` marks a nested Java type: the listener interface is declared inside the loader class,
// and lookup by binary name needs that form, not a dot.
constexpr const char* kFuScLoadListener =
    "com.xiaomi.ad.mediation.fullscreeninterstitial.MMAdFullScreenInterstitial$"
    "FullScreenInterstitialAdListener";
constexpr const char* kFuScInteractionListener =
    "com.xiaomi.ad.mediation.fullscreeninterstitial.MMFullScreenInterstitialAd$"
    "FullScreenInterstitialAdInteractionListener";
constexpr const char* kPageLoaderClass = "com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial";
constexpr const char* kPageLoadListener =
    "com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial$InsertAdListener";
constexpr const char* kPageActionListener =
    "com.xiaomi.ad.mediation.interstitialad.MMInterstitialAd$AdInsertActionListener";

// For log lines: an index past the end gives the text "null", so a notice with fewer arguments
// than expected can still be logged.
std::string ArgText(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    return pIndex < pArgs.size() ? oto::JavaValueText(pArgs[pIndex]) : std::string("null");
}

// Null stands for both a missing argument and one that holds something other than an object, so
// callers have a single failure to test.
oto::JavaObjectPtr ObjectArg(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    if (pIndex >= pArgs.size()) return nullptr;
    const auto* object = std::get_if<oto::JavaObjectPtr>(&pArgs[pIndex]);
    return object != nullptr ? *object : nullptr;
}

}  // namespace

// Ready needs a load that succeeded for the slot kind now selected by UseVideoPageAds. ShowPageAds
// moves the status away from Loaded, so one load answers true for one show at most.
bool UnionAdsControl::IsPageAdsReady() {
    const std::string& sid = UseVideoPageAds ? FuScSid : InterstitialSid;
    return m_AdsInited && !sid.empty() && m_PageAdStatus == NuvAdsStatus::Loaded;
}

void UnionAdsControl::RequestPageAds() {
    const std::string& sid = UseVideoPageAds ? FuScSid : InterstitialSid;
    if (!m_AdsInited || sid.empty()) return;
    // One ad at a time: a second request would replace the loader and listener of the one under
    // way, or the ad already held. ShowPageAds also uses InRequest, so this line refuses requests
    // while an ad is on screen.
    if (m_PageAdStatus == NuvAdsStatus::InRequest || m_PageAdStatus == NuvAdsStatus::Loaded) return;
    // Set before any Java call, so that an answer arriving during `load` has the last word and is
    // not overwritten with InRequest afterwards.
    m_PageAdStatus = NuvAdsStatus::InRequest;
    NuvOnGUIDebug::Log("Interstitial广告请求！ ");
    const oto::JavaObjectPtr activity = Activity();
    auto onLoad = [](UnionAdsControl& self, const std::string& pMethod, const oto::JavaArgs& pArgs) {
        self.OnPageLoad(pMethod, pArgs);
    };
    oto::JavaObjectPtr loader;
    oto::JavaObjectPtr listener;
    if (UseVideoPageAds) {
        FuScAdCallBack = NewListener(kFuScLoadListener, onLoad);
        FuScAdLoader = New(kFuScLoaderClass, {activity, FuScSid}).object();
        loader = FuScAdLoader;
        listener = FuScAdCallBack;
    } else {
        PageAdCallBack = NewListener(kPageLoadListener, onLoad);
        PageAdLoader = New(kPageLoaderClass, {activity, InterstitialSid}).object();
        loader = PageAdLoader;
        listener = PageAdCallBack;
    }
    // From here each step runs only if the one before succeeded. If "onCreate" fails, for example,
    // no config is made, `load` is not called and the request ends in the `!sent` branch.
    bool sent = loader && listener && Call(loader, "onCreate");
    oto::JavaObjectPtr config = sent ? New(kAdConfigClass, {}).object() : nullptr;
    sent = sent && config && Call(config, "setInsertActivity", {activity});
    sent = sent && Call(loader, "load", {config, listener});
    if (!sent) {
        oto::Debug::LogError("Interstitial广告请求未能发出");
        PageLoadFailed();
    }
}

// Serves both load listeners; the method name tells which kind answered. A loaded notice without a
// usable ad is handled as a failed load, because Loaded must mean that there is a view to show.
void UnionAdsControl::OnPageLoad(const std::string& pMethod, const oto::JavaArgs& pArgs) {
    if (pMethod == "onFullScreenInterstitialAdLoaded") {
        oto::JavaObjectPtr ad = ObjectArg(pArgs, 0);
        if (ad) {
            FuScAdView = ad;
            m_PageAdStatus = NuvAdsStatus::Loaded;
            NuvOnGUIDebug::Log("onFullScreenInterstitialAdLoaded: InterstitialVideo 加载成功  " +
                               ArgText(pArgs, 0));
        } else {
            NuvOnGUIDebug::Log("onFullScreenInterstitialAdLoaded : InterstitialVideo 加载失败  ");
            PageLoadFailed();
        }
    } else if (pMethod == "onFullScreenInterstitialAdLoadError") {
        NuvOnGUIDebug::Log("onFullScreenInterstitialAdLoadError :InterstitialVideo 加载失败  " +
                           ArgText(pArgs, 0));
        PageLoadFailed();
    } else if (pMethod == "onInsertAdLoaded") {
        // The plain loader answers with a list, unlike the video loader, which passes the ad
        // itself. Only one entry is kept, and a null result counts as a failure.
        oto::JavaObjectPtr ad = FirstOf(ObjectArg(pArgs, 0));
        if (ad) {
            PageAdView = ad;
            m_PageAdStatus = NuvAdsStatus::Loaded;
            NuvOnGUIDebug::Log("onInsertAdLoaded: Interstitial广告已经加载 " + ArgText(pArgs, 0));
        } else {
            oto::Debug::LogError("Interstitial广告列表为空");
            PageLoadFailed();
        }
    } else if (pMethod == "onInsertAdLoadError") {
        NuvOnGUIDebug::Log("onInsertAdLoadError: Interstitial加载失败  " + ArgText(pArgs, 0));
        PageLoadFailed();
    }
}

// Each failure adds another step to the shared time limit, so two failures in a row raise it by
// twice kPageAdsFailedStep. LoadFailed is a status that RequestPageAds lets through, so a new
// attempt is possible.
void UnionAdsControl::PageLoadFailed() {
    NuvEvents::PageAdsFailedTimeLimit += kPageAdsFailedStep;
    m_PageAdStatus = NuvAdsStatus::LoadFailed;
}

void UnionAdsControl::ShowPageAds() {
    // Leaving Loaded at once makes IsPageAdsReady false and blocks RequestPageAds until
    // PageClosedStep sets ShouldShow.
    m_PageAdStatus = NuvAdsStatus::InRequest;
    NuvOnGUIDebug::Log("Interstitial广告调用showAd ");
    // Each show gets its own record, captured by its listener. A late notice therefore still finds
    // the show it belongs to, even after m_PageShow has moved on to another one or been cleared.
    auto show = std::make_shared<PageShow>();
    m_PageShow = show;
    auto onAction = [show](UnionAdsControl& self, const std::string& pMethod, const oto::JavaArgs& pArgs) {
        self.OnPageInteraction(show, pMethod, pArgs);
    };
    bool sent = false;
    if (UseVideoPageAds) {
        oto::JavaObjectPtr listener = NewListener(kFuScInteractionListener, onAction);
        // The video ad takes its listener in a separate call, which has to come before "showAd" so
        // that no notice is missed. The plain ad below takes the listener as an argument of
        // "show".
        sent = FuScAdView && listener && Call(FuScAdView, "setInteractionListener", {listener});
        if (sent) CallOnUiThread(FuScAdView, "showAd", {Activity()});
    } else {
        oto::JavaObjectPtr listener = NewListener(kPageActionListener, onAction);
        sent = PageAdView && listener && Call(PageAdView, "show", {listener});
    }
    if (!sent) {
        // Nothing was shown: like a render failure, no close follows.
        oto::Debug::LogError("Interstitial广告展示未能发出");
        // The order decides the final status: PageLoadFailed adds its step and sets LoadFailed,
        // then PageClosedStep replaces that with ShouldShow, since this show is the current one.
        PageLoadFailed();
        PageClosedStep(show);
    }
}

// Handles the notices of both ad kinds for the show in pShow. Closing and render failure are the
// two notices that end a show, and `finished` makes sure that only the first of them takes effect.
void UnionAdsControl::OnPageInteraction(const std::shared_ptr<PageShow>& pShow, const std::string& pMethod,
                                        const oto::JavaArgs& pArgs) {
    const std::string ad = ArgText(pArgs, 0);
    // The video interstitial's listener gets the ad first; the plain one's does not.
    const bool video = pArgs.size() > 0 && std::holds_alternative<oto::JavaObjectPtr>(pArgs[0]);
    if (pMethod == "onAdShown") {
        NuvOnGUIDebug::Log("onAdShown: InterstitialVideo 广告被曝光 " + ad);
        NuvEvents::PageAdsShowedEvent();
    } else if (pMethod == "onAdShow") {
        NuvOnGUIDebug::Log("onAdExposure: Interstitial广告被曝光 ");
        NuvEvents::PageAdsShowedEvent();
    } else if (pMethod == "onAdClicked") {
        NuvOnGUIDebug::Log(video ? "onAdClicked: InterstitialVideo 广告被点击 :" + ad
                                 : "onAdClicked: Interstitial广告被点击 :");
        NuvEvents::PageAdsClickdEvent();
    } else if (pMethod == "onAdVideoComplete") {
        NuvOnGUIDebug::Log("onAdVideoComplete InterstitialVideo 广告完成  " + ad);
    } else if (pMethod == "onAdVideoSkipped") {
        NuvOnGUIDebug::Log("onAdVideoSkipped InterstitialVideo 跳过  " + ad);
    } else if (pMethod == "onAdClosed" || pMethod == "onAdDismissed") {
        NuvOnGUIDebug::Log(pMethod == "onAdClosed" ? "onAdClosed InterstitialVideo 广告被关闭 " + ad
                                                   : "onAdDismissed: Interstitial广告被关闭 ");
        if (pShow->finished) {
            oto::Debug::LogWarning("Interstitial 本次广告已经结束，这次关闭通知不再上报");
            return;
        }
        // The state is cleaned up before the event goes out, so a handler that asks for the next
        // ad finds ShouldShow and no leftover view.
        PageClosedStep(pShow);
        NuvEvents::pageAdsCloseEvent();
    } else if (pMethod == "onAdRenderFail") {
        if (video) {
            NuvOnGUIDebug::Log("onAdRenderFail InterstitialVideo 展示  " + ad + " -- " + ArgText(pArgs, 1) +
                               " -- " + ArgText(pArgs, 2));
        } else {
            NuvOnGUIDebug::Log("onAdRenderFail: Interstitial展示失败  " + ArgText(pArgs, 0) + "  " +
                               ArgText(pArgs, 1));
        }
        // A repeated failure, or one after the close, must not add a second step to the time
        // limit.
        if (pShow->finished) return;
        PageLoadFailed();
        PageClosedStep(pShow);
    }
}

// Ends one show. The record is marked finished even when it is no longer the current one: if show
// A closes after show B has started, A is marked, while B's status and view stay as they are.
void UnionAdsControl::PageClosedStep(const std::shared_ptr<PageShow>& pShow) {
    pShow->finished = true;
    if (pShow != m_PageShow) return;  // an earlier show; the current one is left alone
    m_PageShow = nullptr;
    m_PageAdStatus = NuvAdsStatus::ShouldShow;
    // A reference, not a copy, so the assignment of null below clears the member itself.
    // "onDestroy" has to be called first, while the ad can still be reached.
    oto::JavaObjectPtr& view = UseVideoPageAds ? FuScAdView : PageAdView;
    if (view) {
        Call(view, "onDestroy");
        view = nullptr;
        (UseVideoPageAds ? FuScAdCallBack : PageAdCallBack) = nullptr;
    }
}

}  // namespace NuvAds
