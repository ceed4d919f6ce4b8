/*
 * Brings the ad SDK up in stages and holds the Java-call helpers that the banner and feed code
 * build on. Awake reads the ids and fills AppId only when the whole entry is valid; Start takes an
 * empty AppId as "off". The SDK's answer to init arrives later through a listener, which starts a
 * countdown in InitWaitTime. Update runs that countdown down and then raises m_AdsInited, the flag
 * that ShowBanner, RequestFeedAds and the ready checks test first.
 */
#include "src/ads/UnionAdsControl.h"

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "src/debug/NuvOnGUIDebug.h"
#include "src/frame/GlobalSettingData.h"

namespace NuvAds {

namespace {

// Java classes are looked up by these strings at run time, so a misspelling compiles and shows up
// only as a logged bridge error.
constexpr const char* kSdkClass = "com.xiaomi.ad.mediation.mimonew.MiMoNewSdk";
constexpr const char* kSdkConfigClass = "com.xiaomi.ad.mediation.mimonew.MIMOAdSdkConfig";
constexpr const char* kInitListener = "com.xiaomi.ad.mediation.internal.config.IMediationConfigInitListener";

// A setting's text: strings as they are, numbers as written; nothing for other values.
std::optional<std::string> TextOf(const nlohmann::json& pValue) {
    if (pValue.is_string()) return pValue.get<std::string>();
    // dump() gives the number as JSON text, so a chanelId written as 1001 without quotes still
    // equals the string "1001".
    if (pValue.is_number()) return pValue.dump();
    return std::nullopt;
}

}  // namespace

// AppId is cleared before the read, so each early return in ReadConfiguration leaves the provider
// off. s_Instance must be set for listener calls to find this component.
void UnionAdsControl::Awake() {
    s_Instance = this;
    AppId.clear();
    ReadConfiguration();
}

void UnionAdsControl::ReadConfiguration() {
    auto& settings = NuvFramework::GlobalSettingData::Instance();
    const nlohmann::json* channel = settings.CurPlatformData();
    if (channel == nullptr || !channel->is_object()) return;
    const std::string name = settings.CurPlatformName();
    auto unionAd = channel->find("UnionAd");
    if (unionAd == channel->end()) {
        oto::Debug::LogError("当前平台[" + name + "]未配置 UnionAd 的id，功能未开启");
        return;
    }
    if (!unionAd->is_array()) {
        oto::Debug::LogError("当前平台[" + name + "]的 UnionAd 的信息配置不是数组");
        return;
    }
    const std::string chanelId = settings.CurChanelId();
    const nlohmann::json* chosen = nullptr;
    // The first matching entry wins. A chanelId that is neither text nor number gives an empty
    // optional, which never equals a string, so that entry is passed over.
    for (const auto& item : *unionAd) {
        if (!item.is_object() || !item.contains("chanelId")) continue;
        if (TextOf(item["chanelId"]) == chanelId) {
            chosen = &item;
            break;
        }
    }
    if (chosen == nullptr) {
        oto::Debug::LogError("当前平台[" + name + "]的 UnionAd 的信息配置中缺少ChanelId为[" + chanelId +
                             "]的配置！检查");
        return;
    }

    // Every key must be there (values may be empty); a gap leaves the provider off.
    struct Key {
        const char* name;
        std::string* field;
    };
    // AppId gets its value only after the loop, because the other fields are written as the loop
    // goes. With "pageAds" missing, AppKey, AppName, BannerSid and RewardVideoSid are already
    // filled, yet AppId stays empty and Start stops there.
    std::string appId;
    const std::array<Key, 9> keys{{{"appId", &appId},
                                   {"appKey", &AppKey},
                                   {"appName", &AppName},
                                   {"banner", &BannerSid},
                                   {"rv", &RewardVideoSid},
                                   {"pageAds", &InterstitialSid},
                                   {"fullScreen", &FuScSid},
                                   {"feedAds", &FeedSid},
                                   {"splashAds", &SplashSid}}};
    for (const Key& key : keys) {
        auto it = chosen->find(key.name);
        // A key holding null, a boolean, an array or an object counts as missing. An empty string
        // passes and switches off just that kind: an empty "banner", for instance, makes
        // ShowBanner return early.
        std::optional<std::string> text = it != chosen->end() ? TextOf(*it) : std::nullopt;
        if (!text) {
            oto::Debug::LogError("当前平台[" + name + "]的 UnionAd 配置缺少 [" + key.name + "]，功能未开启");
            return;
        }
        *key.field = *text;
    }
    AppId = appId;
    // The full-screen slot id decides this, so an entry with an empty "fullScreen" turns the video
    // interstitial off.
    UseVideoPageAds = !FuScSid.empty();
    oto::Debug::LogError("UnionAd 广告已开启, appId[" + AppId + "], banner[" + BannerSid + "], rv[" +
                         RewardVideoSid + "], pageAds[" + InterstitialSid + "], fullscreen[" + FuScSid +
                         "], feedAds[" + FeedSid + "], splashAds[" + SplashSid + "], 视频插屏开启[" +
                         (UseVideoPageAds ? "True" : "False") + "] ");
}

// When this returns early, no init is sent, so no onSuccess can start the countdown.
void UnionAdsControl::Start() {
    if (AppId.empty() || oto::Application::isEditor()) return;
    StartSdk();
}

void UnionAdsControl::StartSdk() {
    if (Bridge() == nullptr) return;
    oto::Debug::LogError("Union Ads tt ");
    oto::JavaResult config = New(kSdkConfigClass, {false, false});
    oto::Debug::LogError("Union Ads tt 33333");
    oto::JavaObjectPtr listener =
        NewListener(kInitListener, [](UnionAdsControl& self, const std::string& pMethod,
                                      const oto::JavaArgs& pArgs) { self.OnInitListener(pMethod, pArgs); });
    oto::JavaResult init =
        Bridge()->CallStatic(kSdkClass, "init", {Activity(), AppId, AppName, config.value, listener});
    // This covers only a call that could not be made. Whether the SDK came up is told later to the
    // listener.
    if (!init) oto::Debug::LogError("UnionAdsControl -> MiMoNewSdk.init 调用失败: " + init.error);
}

// Success doesn't open the provider at once; it sets the countdown that Update finishes. A failure
// leaves InitWaitTime as it was, so m_AdsInited isn't raised.
void UnionAdsControl::OnInitListener(const std::string& pMethod, const oto::JavaArgs& pArgs) {
    if (pMethod == "onSuccess") {
        oto::Debug::LogError("Union Ads 初始化成功！");
        InitWaitTime = kInitWaitSeconds;
    } else if (pMethod == "onFailed") {
        oto::Debug::LogError("Union Ads 初始化失败: " +
                             (pArgs.empty() ? std::string() : oto::JavaValueText(pArgs[0])));
    }
}

void UnionAdsControl::Update() {
    const float dt = oto::Time::deltaTime();
    // InitWaitTime starts at the largest float, where subtracting a frame's time changes nothing,
    // so the countdown can't end before onSuccess sets it to 5 seconds.
    if (InitWaitTime > 0) {
        InitWaitTime -= dt;
        // True on one frame per countdown: 0.010 left minus a 0.016 frame gives -0.006, and from
        // then on the outer test fails. The flag goes up before the requests, so they run with the
        // provider already counted as started.
        if (InitWaitTime <= 0) {
            m_AdsInited = true;
            RequestRvAds();
            RequestPageAds();
        }
    }
    // Unscaled time keeps the video watchdog independent of the game's time scale, unlike the
    // countdown above.
    UpdateRvWatchdog(oto::Time::unscaledDeltaTime());
}

// A newer component may have taken the handle in its own Awake; its registration must survive the
// end of this one.
void UnionAdsControl::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

// The bridge is looked up on every call, so one installed later is picked up. The warning flag is
// never reset here, which keeps per-frame callers from flooding the log.
oto::JavaBridge* UnionAdsControl::Bridge() {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr && !m_WarnedNoBridge) {
        m_WarnedNoBridge = true;
        oto::Debug::LogError("UnionAdsControl -> 没有 Java 桥，广告功能未开启");
    }
    return bridge;
}

// The activity is read afresh each time instead of being kept, so a recreated one is not missed.
oto::JavaObjectPtr UnionAdsControl::Activity() {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return nullptr;
    oto::JavaResult activity = bridge->GetStatic(oto::kJavaPlayerClass, "currentActivity");
    if (!activity) oto::Debug::LogError("UnionAdsControl -> 取不到 currentActivity: " + activity.error);
    return activity.object();
}

oto::JavaObjectPtr UnionAdsControl::NewListener(
    const char* pInterface,
    std::function<void(UnionAdsControl&, const std::string&, const oto::JavaArgs&)> pHandler) {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return nullptr;
    oto::JavaResult proxy = oto::MainLoopProxy(
        *bridge, pInterface,
        [handler = std::move(pHandler)](const std::string& pMethod, const oto::JavaArgs& pArgs) {
            // The provider is found at call time, not captured: an SDK may hold the listener
            // longer than the component lives, and a call that comes after OnDestroy is dropped
            // here.
            if (UnionAdsControl* self = Instance()) handler(*self, pMethod, pArgs);
        });
    if (!proxy)
        oto::Debug::LogError(std::string("UnionAdsControl -> 创建监听 ") + pInterface +
                             " 失败: " + proxy.error);
    return proxy.object();
}

// A missing bridge comes back as an error result, so callers have one test for both cases.
// Failures are logged here with the class name.
oto::JavaResult UnionAdsControl::New(const char* pClass, const oto::JavaArgs& pArgs) {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return oto::JavaResult::Error("no Java bridge");
    oto::JavaResult made = bridge->NewObject(pClass, pArgs);
    if (!made)
        oto::Debug::LogError(std::string("UnionAdsControl -> 创建 ") + pClass + " 失败: " + made.error);
    return made;
}

// Runs on the calling thread and waits for the result. Calls that touch Android views go through
// CallOnUiThread instead.
oto::JavaResult UnionAdsControl::Call(const oto::JavaObjectPtr& pTarget, const char* pMethod,
                                      const oto::JavaArgs& pArgs) {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return oto::JavaResult::Error("no Java bridge");
    oto::JavaResult result = bridge->Call(pTarget, pMethod, pArgs);
    if (!result)
        oto::Debug::LogError(std::string("UnionAdsControl -> 调用 ") + pMethod + " 失败: " + result.error);
    return result;
}

// The work runs later, so it owns all it needs: a shared bridge, the target, a copy of the method
// name and the arguments. It doesn't capture the component, which may be gone by then. The caller
// gets no result back.
void UnionAdsControl::CallOnUiThread(oto::JavaObjectPtr pTarget, const char* pMethod, oto::JavaArgs pArgs) {
    std::shared_ptr<oto::JavaBridge> bridge = oto::JavaBridge::CurrentShared();
    if (!bridge) return;
    bridge->RunOnUiThread(
        [bridge, target = std::move(pTarget), method = std::string(pMethod), args = std::move(pArgs)] {
            oto::JavaResult result = bridge->Call(target, method, args);
            if (result) return;
            // Logged from the main loop: log hooks may touch game state.
            oto::MainLoop::Post([method, error = result.error] {
                oto::Debug::LogError("UnionAdsControl -> UI 线程调用 " + method + " 失败: " + error);
            });
        });
}

// The size is asked first because get(0) on an empty Java list throws.
oto::JavaObjectPtr UnionAdsControl::FirstOf(const oto::JavaObjectPtr& pList) {
    if (!pList) return nullptr;
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr || bridge->Call(pList, "size", {}).integer() <= 0) return nullptr;
    // The index is typed std::int32_t to match the Java int that List.get takes.
    return bridge->Call(pList, "get", {std::int32_t{0}}).object();
}

}  // namespace NuvAds
