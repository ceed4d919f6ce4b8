// The banner: a fresh load on every show, the strip shown and destroyed on the Android UI
// thread, and the longer retry interval after each failure.
#include "engine/core/Debug.h"
#include "src/ads/UnionAdsControl.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/NuvEvents.h"

namespace NuvAds {

namespace {

// Nested Java types are written with a dollar sign, as in MMAdBanner$BannerAdListener; a dot there
// would not resolve.
constexpr const char* kAdConfigClass = "com.xiaomi.ad.mediation.MMAdConfig";
constexpr const char* kBannerLoaderClass = "com.xiaomi.ad.mediation.bannermimo.MMAdBanner";
constexpr const char* kBannerLoadListener = "com.xiaomi.ad.mediation.bannermimo.MMAdBanner$BannerAdListener";
constexpr const char* kBannerActionListener =
    "com.xiaomi.ad.mediation.bannermimo.MMBannerAd$AdBannerActionListener";
constexpr const char* kNativeAdManagerClass = "com.mltad.smp.views.NativeAdManager";

// Tolerates callbacks with fewer arguments than expected: index 1 of a one-argument call gives the
// text "null" instead of reading past the end.
std::string ArgText(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    return pIndex < pArgs.size() ? oto::JavaValueText(pArgs[pIndex]) : std::string("null");
}

}  // namespace

// The steps are chained through `sent`: the first one that fails makes the rest be skipped, and
// the end of the method reports a single failure. On success the outcome comes later, in
// OnBannerLoad.
void UnionAdsControl::ShowBanner() {
    if (!m_AdsInited || BannerSid.empty() || !NuvEvents::BannerAdEnable) {
        // Not being ready is told apart from a failed load, so the retry interval doesn't grow. A
        // strip already showing stays, since the destroy comes after this check.
        NuvEvents::BannerNotInitEvent();
        return;
    }
    // The old strip goes before the new load starts, so mBannerAd stays empty until OnBannerLoad
    // fills it.
    DestroyBanner();
    const oto::JavaObjectPtr activity = Activity();
    BannerLoader = New(kBannerLoaderClass, {activity, BannerSid}).object();
    bool sent = BannerLoader && Call(BannerLoader, "onCreate");
    oto::JavaObjectPtr config = sent ? New(kAdConfigClass, {}).object() : nullptr;
    oto::JavaObjectPtr manager;
    if (sent && config && Bridge() != nullptr) {
        oto::JavaResult got = Bridge()->CallStatic(kNativeAdManagerClass, "getAdDisplayManager", {});
        if (!got) oto::Debug::LogError("UnionAdsControl -> getAdDisplayManager 失败: " + got.error);
        manager = got.object();
    }
    oto::JavaObjectPtr container =
        manager ? Call(manager, "getBannerContainer", {activity}).object() : nullptr;
    sent = sent && container && Call(config, "setBannerContainer", {container});
    sent = sent && Call(config, "setBannerActivity", {activity});
    oto::JavaObjectPtr listener =
        sent ? NewListener(kBannerLoadListener,
                           [](UnionAdsControl& self, const std::string& pMethod, const oto::JavaArgs& pArgs) {
                               self.OnBannerLoad(pMethod, pArgs);
                           })
             : nullptr;
    sent = sent && listener && Call(BannerLoader, "load", {config, listener});
    if (!sent) {
        // Nothing will answer: the automatic banner must hear of it to ask again.
        oto::Debug::LogError("banner 请求未能发出");
        BannerFailed();
    }
}

void UnionAdsControl::OnBannerLoad(const std::string& pMethod, const oto::JavaArgs& pArgs) {
    if (pMethod == "onBannerAdLoaded") {
        oto::Debug::LogError("banner加载成功：" + ArgText(pArgs, 0));
        const auto* list = pArgs.empty() ? nullptr : std::get_if<oto::JavaObjectPtr>(&pArgs[0]);
        oto::JavaObjectPtr ad = list != nullptr ? FirstOf(*list) : nullptr;
        // A success with an empty list is handled as a failure, so whoever waits for a banner
        // still gets an answer.
        if (!ad) {
            oto::Debug::LogError("bannerView列表为空");
            BannerFailed();
            return;
        }
        mBannerAd = ad;
        oto::Debug::LogError("banner加载成功1：" + oto::JavaValueText(ad));
        // A success undoes the growth from earlier failures. It is reset before the event, so
        // handlers already read the base value.
        NuvEvents::BannerFailedTimeLimit = kBannerFailedTimeLimit;
        NuvEvents::BannerShowEvent();
        NuvOnGUIDebug::Log("onLoaded: Banner广告已经加载 ");
        // The listener is handed to the ad itself; a strong pointer in it would keep the ad's
        // handle alive for as long as the listener exists.
        std::weak_ptr<oto::JavaObject> shown = ad;
        oto::JavaObjectPtr listener =
            NewListener(kBannerActionListener,
                        [shown](UnionAdsControl& self, const std::string& pMethod,
                                const oto::JavaArgs& pArgs) { self.OnBannerAction(shown, pMethod, pArgs); });
        // Android lets views be changed only on its UI thread, so show is posted there.
        if (listener) CallOnUiThread(ad, "show", {listener});
    } else if (pMethod == "onBannerAdLoadError") {
        NuvOnGUIDebug::Log("onError: Banner加载失败: " + ArgText(pArgs, 0));
        BannerFailed();
    }
}

// The limit grows before the event, so handlers read the new value. After a successful load it is
// 15; one failure makes it 20, a second 25, and the next success 15 again.
void UnionAdsControl::BannerFailed() {
    NuvEvents::BannerFailedTimeLimit += kBannerFailedStep;
    NuvEvents::BannerFailedEvent();
}

void UnionAdsControl::OnBannerAction(const std::weak_ptr<oto::JavaObject>& pAd, const std::string& pMethod,
                                     const oto::JavaArgs& pArgs) {
    if (pMethod == "onAdShow") {
        NuvOnGUIDebug::Log("onAdShow: Banner广告被展示 ");
    } else if (pMethod == "onAdClicked") {
        NuvEvents::BannerClickEvent();
        NuvOnGUIDebug::Log("onAdClick: Banner广告被点击 ");
    } else if (pMethod == "onAdDismissed") {
        // Handlers run before the check below and may already have asked for another banner. If
        // the dismissed ad is gone and no newer one is held, both sides are null and equal, and
        // DestroyBanner then returns without doing anything.
        NuvEvents::BannerClosedEvent();
        NuvOnGUIDebug::Log("onAdDismissed: Banner广告被关闭");
        // Only the banner that was dismissed goes; a newer one stays.
        if (pAd.lock() == mBannerAd) DestroyBanner();
    } else if (pMethod == "onAdRenderFail") {
        NuvOnGUIDebug::Log("onAdRenderFail: Banner展示失败  " + ArgText(pArgs, 0) + "  " + ArgText(pArgs, 1));
    }
}

// Repeated calls do nothing once mBannerAd is empty.
void UnionAdsControl::DestroyBanner() {
    if (!m_AdsInited || BannerSid.empty() || !mBannerAd) return;
    // The posted call keeps its own pointer to the ad, so the member can be cleared at once
    // although destroy runs later.
    CallOnUiThread(mBannerAd, "destroy", {});
    mBannerAd = nullptr;
}

}  // namespace NuvAds
