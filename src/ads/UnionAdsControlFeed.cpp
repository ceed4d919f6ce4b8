// Native feed ads: the load, the card the feed view draws while the ad is shown, and the data
// item's notices of exposure, click and close.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "src/ads/GameFeedAdView.h"
#include "src/ads/UnionAdsControl.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/NuvEvents.h"

namespace NuvAds {

namespace {

constexpr const char* kNativeAdClass = "com.heytap.msp.mobad.api.ad.NativeAd";
constexpr const char* kNativeAdListener = "com.heytap.msp.mobad.api.listener.INativeAdListener";
constexpr const char* kNativeAdNotices = "com.heytap.msp.mobad.api.params.INativeAdData";

// A missing argument and one that is not an object both give null, so callers need a single check.
oto::JavaObjectPtr ObjectArg(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    if (pIndex >= pArgs.size()) return nullptr;
    const auto* object = std::get_if<oto::JavaObjectPtr>(&pArgs[pIndex]);
    return object != nullptr ? *object : nullptr;
}

}  // namespace

void UnionAdsControl::RequestFeedAds() {
    if (!m_AdsInited || FeedSid.empty()) return;
    // InRequest also stands for an ad on screen, so no new load starts during a show. LoadFailed
    // and ShouldShow pass.
    if (m_FeedAdsStatus == NuvAdsStatus::InRequest || m_FeedAdsStatus == NuvAdsStatus::Loaded) return;
    NuvOnGUIDebug::Log("RequestFeedAds: Feed广告请求");
    // Set before the load is sent, so a second request made meanwhile is turned away above.
    m_FeedAdsStatus = NuvAdsStatus::InRequest;
    // The listener comes first because the ad's constructor takes it. If any step fails,
    // FeedFailed moves the state off InRequest; otherwise later requests would be refused.
    FeedAdCallBack =
        NewListener(kNativeAdListener, [](UnionAdsControl& self, const std::string& pMethod,
                                          const oto::JavaArgs& pArgs) { self.OnFeedLoad(pMethod, pArgs); });
    FeedAdLoader =
        FeedAdCallBack ? New(kNativeAdClass, {Activity(), FeedSid, FeedAdCallBack}).object() : nullptr;
    if (!FeedAdLoader || !Call(FeedAdLoader, "loadAd")) {
        oto::Debug::LogError("Feed广告请求未能发出");
        FeedFailed();
    }
}

void UnionAdsControl::OnFeedLoad(const std::string& pMethod, const oto::JavaArgs& pArgs) {
    if (pMethod == "onAdSuccess") {
        const oto::JavaObjectPtr list = ObjectArg(pArgs, 0);
        oto::JavaBridge* bridge = Bridge();
        // -1 stands for no list, no bridge or no usable size, while 0 is a list that is really
        // empty. The log shows which it was, and both end as a failed load.
        const std::int64_t size = list && bridge != nullptr ? bridge->Call(list, "size", {}).integer(-1) : -1;
        oto::JavaObjectPtr first = size >= 1 ? FirstOf(list) : nullptr;
        NuvOnGUIDebug::Log("onLoaded: Feed广告已经加载 " + std::to_string(size));
        if (!first) {
            // A success without an ad would count as ready and show nothing.
            oto::Debug::LogError("Feed广告列表为空，按加载失败处理");
            FeedFailed();
            return;
        }
        // Data and state are in place before the event, so a handler that asks IsFeedAdsReady gets
        // true and may show the ad right away.
        FeedAdData = first;
        m_FeedAdsStatus = NuvAdsStatus::Loaded;
        NuvEvents::FeedAdsLoadedEvent();
    } else if (pMethod == "onAdFailed") {
        const oto::JavaObjectPtr error = ObjectArg(pArgs, 0);
        const std::string code =
            error ? oto::JavaValueText(Call(error, "getCode").value) : std::string("None ");
        NuvOnGUIDebug::Log("onAdFailed: Feed加载失败: " + code);
        FeedFailed();
    } else if (pMethod == "onAdError") {
        NuvOnGUIDebug::Log("onAdError: Feed : ");
    }
}

// The state changes before the event, so a handler can call RequestFeedAds at once and get past
// its state check.
void UnionAdsControl::FeedFailed() {
    m_FeedAdsStatus = NuvAdsStatus::LoadFailed;
    NuvEvents::FeedAdsFailedEvent();
}

void UnionAdsControl::ShowFeedAds() {
    // Marks the ad as on screen: RequestFeedAds refuses until HideFeedAds sets ShouldShow.
    m_FeedAdsStatus = NuvAdsStatus::InRequest;
    // Each show has its own record, captured by its listener, so a late notice from an earlier ad
    // can't mark the current one as closed.
    auto show = std::make_shared<FeedShow>();
    m_FeedShow = show;
    if (!FeedAdData) return;
    oto::JavaObjectPtr notices =
        NewListener(kNativeAdNotices, [show](UnionAdsControl& self, const std::string& pMethod,
                                             const oto::JavaArgs&) { self.OnFeedNotice(show, pMethod); });
    // Attached before the view draws the card, so the first exposure notice has a listener.
    if (notices) Call(FeedAdData, "setInteractionListener", {notices});
    if (GameFeedAdView* view = FeedView()) view->Show(FeedAdData);
}

void UnionAdsControl::HideFeedAds() {
    m_FeedAdsStatus = NuvAdsStatus::ShouldShow;
    if (GameFeedAdView* view = FeedView()) view->Hide();
    // Moving the record out leaves the member empty, so a later hide can't use this show's record
    // again.
    const std::shared_ptr<FeedShow> show = std::move(m_FeedShow);
    // Without a loader there is nothing to destroy, and a repeated hide ends here without telling
    // another close.
    if (!FeedAdLoader) return;
    Call(FeedAdLoader, "destroyAd");
    FeedAdLoader = nullptr;
    FeedAdData = nullptr;
    NuvOnGUIDebug::Log("HideFeedAds: Feed广告被关闭");
    // The player may have closed the card already; its close is told once.
    if (show && show->closedTold) return;
    // The flag is set before the event, so an onAdClosed that arrives after this hide stays
    // silent. An ad hidden before it was ever shown has no record, and its close is still told.
    if (show) show->closedTold = true;
    NuvEvents::FeedAdsClosedEvent();
}

// Closing is told once per show, whichever side comes first. If the player closes the card, the
// flag is set and the event raised here; the HideFeedAds that follows destroys the loader but
// raises nothing. Exposure and click notices are passed on each time.
void UnionAdsControl::OnFeedNotice(const std::shared_ptr<FeedShow>& pShow, const std::string& pMethod) {
    if (pMethod == "onAdShow") {
        NuvOnGUIDebug::Log("onAdShow: Feed广告被曝光");
        NuvEvents::FeedAdsShowedEvent();
    } else if (pMethod == "onAdClick") {
        NuvOnGUIDebug::Log("onAdClick: Feed广告被点击");
        NuvEvents::FeedAdsClickedEvent();
    } else if (pMethod == "onAdClosed") {
        NuvOnGUIDebug::Log("onAdClosed: Feed广告被关闭");
        if (pShow->closedTold) return;
        pShow->closedTold = true;
        NuvEvents::FeedAdsClosedEvent();
    }
}

// Looked up on each use and not kept; the result may be null, so callers test it before drawing or
// hiding.
GameFeedAdView* UnionAdsControl::FeedView() {
    return GetComponentInChildren<GameFeedAdView>(true);
}

}  // namespace NuvAds
