// The rewarded video: its load, its show, the interaction listener's story and the closed step
// that preloads the next one, with the watchdog for a video that never calls back.
#include "engine/core/Debug.h"
#include "src/ads/UnionAdsControl.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/NuvEvents.h"

namespace NuvAds {

namespace {

constexpr const char* kRvLoaderClass = "com.xiaomi.ad.mediation.rewardvideoad.MMAdRewardVideo";
constexpr const char* kAdConfigClass = "com.xiaomi.ad.mediation.MMAdConfig";
constexpr const char* kRvLoadListener =
    "com.xiaomi.ad.mediation.rewardvideoad.MMAdRewardVideo$RewardVideoAdListener";
constexpr const char* kRvInteractionListener =
    "com.xiaomi.ad.mediation.rewardvideoad.MMRewardVideoAd$RewardVideoAdInteractionListener";

// A missing argument reads as Java null, so the handlers can use an index without checking how
// many arguments came.
oto::JavaValue Arg(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    return pIndex < pArgs.size() ? pArgs[pIndex] : oto::JavaValue{oto::JavaNull{}};
}

oto::JavaObjectPtr ObjectArg(const oto::JavaArgs& pArgs, std::size_t pIndex) {
    const oto::JavaValue value = Arg(pArgs, pIndex);
    const auto* object = std::get_if<oto::JavaObjectPtr>(&value);
    return object != nullptr ? *object : nullptr;
}

}  // namespace

void UnionAdsControl::RequestRvAds() {
    if (!m_AdsInited || RewardVideoSid.empty()) return;
    // InPlay is refused as well as the two loading states, because the view and listener members
    // still belong to the video on screen. RvClosedStep and the watchdog therefore change the
    // status before they request again.
    if (m_RvAdsStatus == NuvAdsStatus::InRequest || m_RvAdsStatus == NuvAdsStatus::Loaded ||
        m_RvAdsStatus == NuvAdsStatus::InPlay)
        return;
    NuvOnGUIDebug::Log("激励视频 RequestRvAds: ");
    // Set ahead of the Java calls: an answer that arrives during "load" then replaces InRequest
    // instead of being overwritten by it.
    m_RvAdsStatus = NuvAdsStatus::InRequest;
    const oto::JavaObjectPtr activity = Activity();
    RvLoader = New(kRvLoaderClass, {activity, RewardVideoSid}).object();
    // A chain in which the first failure skips everything after it; the listener is created only
    // once the config has accepted the activity.
    bool sent = RvLoader && Call(RvLoader, "onCreate");
    oto::JavaObjectPtr config = sent ? New(kAdConfigClass, {}).object() : nullptr;
    sent = sent && config && Call(config, "setRewardVideoActivity", {activity});
    oto::JavaObjectPtr listener =
        sent ? NewListener(kRvLoadListener, [](UnionAdsControl& self, const std::string& pMethod,
                                               const oto::JavaArgs& pArgs) { self.OnRvLoad(pMethod, pArgs); })
             : nullptr;
    sent = sent && listener && Call(RvLoader, "load", {config, listener});
    if (!sent) {
        // Nothing will answer this request; the next one may be made at once.
        oto::Debug::LogError("激励视频 请求未能发出");
        tIsReady = false;
        m_RvAdsStatus = NuvAdsStatus::LoadFailed;
    }
}

void UnionAdsControl::OnRvLoad(const std::string& pMethod, const oto::JavaArgs& pArgs) {
    if (pMethod == "onRewardVideoAdLoaded") {
        NuvOnGUIDebug::Log("RVload成功");
        tIsReady = true;
        RvView = ObjectArg(pArgs, 0);
        m_RvAdsStatus = NuvAdsStatus::Loaded;
        oto::Debug::LogError("RVload成功：" + oto::JavaValueText(Arg(pArgs, 0)));
    } else if (pMethod == "onRewardVideoAdLoadError") {
        NuvOnGUIDebug::Log("RVload失败");
        tIsReady = false;
        m_RvAdsStatus = NuvAdsStatus::LoadFailed;
        oto::Debug::LogError("RVload失败：" + oto::JavaValueText(Arg(pArgs, 0)));
    }
}

// Starts a show and guarantees an ending when it cannot start: both failure paths go through
// FinishRv, so the result and closed callbacks still run and the next video is requested.
void UnionAdsControl::ShowRvAds() {
    auto show = std::make_shared<RvShow>();
    if (!RvView) {
        // Nothing to show: the flow the manager opened ends at once, without a reward.
        oto::Debug::LogError("激励视频 ShowRvAds: 没有已加载的视频，本次按未获得奖励结束");
        // This record never becomes m_RvShow and is not retired, so FinishRv takes its normal path
        // through RvClosedStep.
        FinishRv(show, false, oto::JavaNull{});
        return;
    }
    // Status, countdown and record are in place before "showAd", because notices may arrive as
    // soon as it is called.
    m_RvAdsStatus = NuvAdsStatus::InPlay;
    m_RvRefreshTime = kRvWatchdogSeconds;
    m_RvShow = show;
    RvListener = NewListener(kRvInteractionListener, [show](UnionAdsControl& self, const std::string& pMethod,
                                                            const oto::JavaArgs& pArgs) {
        self.OnRvInteraction(show, pMethod, pArgs);
    });
    const bool shown = RvListener && Call(RvView, "setInteractionListener", {RvListener}) &&
                       Call(RvView, "showAd", {Activity()});
    if (!shown) {
        oto::Debug::LogError("激励视频 showAd 调用失败，本次按未获得奖励结束");
        FinishRv(show, false, RvView);
    }
}

void UnionAdsControl::OnRvInteraction(const std::shared_ptr<RvShow>& pShow, const std::string& pMethod,
                                      const oto::JavaArgs& pArgs) {
    const oto::JavaValue ad = Arg(pArgs, 0);
    if (pMethod == "onAdShown") {
        NuvOnGUIDebug::Log("激励视频 开始播放");
        NuvEvents::RvShowedEvent();
    } else if (pMethod == "onAdClicked") {
        NuvOnGUIDebug::Log("激励视频 onAdClick ");
        NuvEvents::RvClickEvent();
    } else if (pMethod == "onAdError") {
        const oto::JavaObjectPtr error = ObjectArg(pArgs, 1);
        // The error is usually a Java object, whose own toString gives the readable message; any
        // other value is turned into text directly.
        const std::string text = error ? Call(error, "toString").text() : oto::JavaValueText(Arg(pArgs, 1));
        NuvOnGUIDebug::Log("激励视频 播放错误 " + text);
        oto::Debug::LogError("激励视频 播放错误 " + text + oto::JavaValueText(ad));
        if (!pShow->finished) {
            // A failed show sends no close: without this the player would wait for the watchdog.
            oto::Debug::LogError("激励视频 播放错误且没有关闭通知：本次按未获得奖励结束");
            FinishRv(pShow, false, ad);
        }
    } else if (pMethod == "onAdVideoComplete") {
        NuvOnGUIDebug::Log("激励视频 播放完成");
    } else if (pMethod == "onAdReward") {
        NuvOnGUIDebug::Log("激励视频 onReward true");
        // The reward is only noted here and is reported when the video closes. A reward notice
        // after the end changes nothing, as the result has already been given.
        if (!pShow->finished) pShow->m_IsReward = true;
    } else if (pMethod == "onAdVideoSkipped") {
        NuvOnGUIDebug::Log("激励视频 跳过 ");
    } else if (pMethod == "onAdClosed") {
        NuvOnGUIDebug::Log("激励视频 被关闭  ");
        if (pShow->finished) {
            oto::Debug::LogWarning("激励视频 本次视频已经结束，这次关闭通知不再上报");
            return;
        }
        // Without an earlier onAdReward, for instance after a skip, m_IsReward is still unset and
        // the result is reported as not rewarded.
        FinishRv(pShow, pShow->m_IsReward, ad);
    }
}

// Ends a show once: callers check `finished` first, except ShowRvAds. The result callback comes
// before the closed callback on both paths. pAd matters only for a retired show, whose view is no
// longer held in RvView.
void UnionAdsControl::FinishRv(const std::shared_ptr<RvShow>& pShow, bool pRewarded,
                               const oto::JavaValue& pAd) {
    // Marked before the callbacks run, so a further notice for this show that arrives meanwhile is
    // ignored.
    pShow->finished = true;
    if (m_RvResultAc) m_RvResultAc(pRewarded);
    if (!pShow->retired) {
        RvClosedStep();
        return;
    }
    // A video the watchdog gave up on: it ends its own flow and leaves the next video alone.
    if (m_RvClosedAc) m_RvClosedAc();
    const auto* ad = std::get_if<oto::JavaObjectPtr>(&pAd);
    // The watchdog dropped RvView without destroying it, so the late notice's own argument is the
    // way to reach the old ad. The comparison protects the view now loaded for the next show.
    if (ad != nullptr && *ad && *ad != RvView) Call(*ad, "destroy");
}

void UnionAdsControl::RvClosedStep() {
    if (m_RvClosedAc) m_RvClosedAc();
    // Must precede RequestRvAds, which would return at once while the status is still InPlay.
    m_RvAdsStatus = NuvAdsStatus::Closed;
    tIsReady = false;
    if (RvView) {
        Call(RvView, "destroy");
        RvView = nullptr;
    }
    RvLoader = nullptr;
    RvListener = nullptr;
    m_RvShow = nullptr;
    RequestRvAds();
}

// Counts down by the frame time and fires once: with 0.01 left and a pDt of 0.016 the timer
// becomes -0.006 and the video is retired, and the next call returns at the first line.
void UnionAdsControl::UpdateRvWatchdog(float pDt) {
    if (m_RvRefreshTime <= 0) return;
    m_RvRefreshTime -= pDt;
    // A normal close does not stop the timer. It may run out later, and the InPlay check makes
    // that harmless; a new show sets it back to the full time.
    if (m_RvRefreshTime > 0 || m_RvAdsStatus != NuvAdsStatus::InPlay) return;
    oto::Debug::LogError("激励视频 60 秒内没有关闭通知，重新请求");
    // The silent video is retired: it no longer counts as ready, and a late close from it
    // cannot end the next video's flow.
    if (m_RvShow) m_RvShow->retired = true;
    m_RvShow = nullptr;
    RvListener = nullptr;
    RvView = nullptr;
    tIsReady = false;
    m_RvAdsStatus = NuvAdsStatus::ShouldShow;
    RequestRvAds();
}

}  // namespace NuvAds
