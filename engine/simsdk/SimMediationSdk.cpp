// The simulated Xiaomi ad mediation SDK: its entry (MiMoNewSdk.init), its configuration objects,
// the loaders and the banner container source, under the Java class names the game uses.
#include <memory>

#include "engine/simsdk/SimAdSupport.h"
#include "engine/simsdk/SimMediationLoaders.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

constexpr const char* kMiMoNewSdk = "com.xiaomi.ad.mediation.mimonew.MiMoNewSdk";
constexpr const char* kMIMOAdSdkConfig = "com.xiaomi.ad.mediation.mimonew.MIMOAdSdkConfig";
constexpr const char* kNativeAdManager = "com.mltad.smp.views.NativeAdManager";

JavaResult Ok() {
    return {JavaNull{}, {}};
}

// Keeps the two flags for ToString; Init accepts a config as its fourth argument but does not read
// it.
class SimSdkConfig : public SimJavaObject {
  public:
    SimSdkConfig(bool debug, bool staging)
        : SimJavaObject(kMIMOAdSdkConfig), m_Debug(debug), m_Staging(staging) {}
    [[nodiscard]] std::string ToString() const override {
        return std::string("MIMOAdSdkConfig{debug=") + (m_Debug ? "true" : "false") +
               ", staging=" + (m_Staging ? "true" : "false") + "}";
    }

  private:
    bool m_Debug;
    bool m_Staging;
};

// Where banners go on the Android side: a view group from the display manager.
std::shared_ptr<SimJavaObject> MakeDisplayManager() {
    // Each call builds a new manager, and each getBannerContainer call a new container, so two
    // requests do not share a view.
    auto manager = std::make_shared<SimJavaObject>("com.mltad.smp.views.AdDisplayManager");
    manager->DefineMethod("getBannerContainer", [](const JavaArgs& args) -> JavaResult {
        if (!sim::Object(args, 0)) return sim::NullPointer("getBannerContainer needs an activity");
        auto container = std::make_shared<SimJavaObject>(
            "android.widget.FrameLayout",
            std::vector<std::string>{"android.view.ViewGroup", "android.view.View"});
        return {JavaObjectPtr(container), {}};
    });
    return manager;
}

// init(activity, appId, appName, config, listener): onSuccess after the load latency, or
// onFailed(code) for an empty app id or a missing activity.
JavaResult Init(const RuntimeRef& runtime, const std::shared_ptr<SimMediationState>& state,
                const JavaArgs& args) {
    if (args.size() != 5)
        return sim::IllegalArgument("init takes (activity, appId, appName, config, listener)");
    JavaObjectPtr listener = sim::Object(args, 4);
    if (!listener) return sim::NullPointer("init needs a listener");
    // Validity is worked out now but reported later: with an empty app id the call itself returns
    // normally, and the listener gets onFailed(kErrorBadRequest) after the delay. The app name and
    // the config are not looked at.
    const bool valid = sim::Object(args, 0) != nullptr && !sim::Text(args, 1).empty();
    auto rt = runtime.lock();
    if (!rt) return Ok();
    SimJavaRuntime* raw = rt.get();
    // The task carries a raw pointer, so waiting work does not keep the runtime alive.
    rt->After(LoadLatency(), [raw, state, listener, valid] {
        if (valid) {
            // Set before the callback so that a listener which loads an ad straight from onSuccess
            // is not refused. Until a successful init gets here, loads fail with
            // kErrorNotInitialised.
            state->initialised = true;
            raw->Call(listener, "onSuccess", {});
        } else {
            // A failed init leaves the flag as it was, so one that succeeded earlier still counts.
            raw->Call(listener, "onFailed", {kErrorBadRequest});
        }
    });
    return Ok();
}

}  // namespace

void RegisterMediationSdk(SimJavaRuntime& runtime) {
    // The runtime holds the lambdas registered below, so they take a weak reference; a strong one
    // would form a cycle and keep it alive. weak_from_this needs the runtime to be owned by a
    // shared_ptr.
    const RuntimeRef rt = runtime.weak_from_this();
    // One state per registration, held jointly by init, which sets it, and the loaders, which read
    // it.
    auto state = std::make_shared<SimMediationState>();

    runtime.RegisterStaticMethod(kMiMoNewSdk, "init",
                                 [rt, state](const JavaArgs& args) { return Init(rt, state, args); });
    runtime.RegisterClass(kMIMOAdSdkConfig, [](const JavaArgs& args) -> JavaResult {
        // The size test comes first because the two after it index args. A number or a string is
        // not converted to a boolean.
        if (args.size() != 2 || !std::holds_alternative<bool>(args[0]) ||
            !std::holds_alternative<bool>(args[1])) {
            return sim::IllegalArgument("MIMOAdSdkConfig is made with two booleans");
        }
        return {JavaObjectPtr(std::make_shared<SimSdkConfig>(sim::Bool(args, 0), sim::Bool(args, 1))), {}};
    });
    runtime.RegisterClass(kMMAdConfig, [](const JavaArgs&) -> JavaResult {
        return {JavaObjectPtr(std::make_shared<SimMediationConfig>()), {}};
    });
    using Kind = SimMediationLoader::Kind;
    // The class name and the Kind in each pair must agree, since the loader takes its own class
    // name from ClassOf(kind).
    runtime.RegisterClass(kMMAdRewardVideo, SimMediationLoader::ConstructorFor(Kind::RewardVideo, rt, state));
    runtime.RegisterClass(kMMAdFullScreenInterstitial,
                          SimMediationLoader::ConstructorFor(Kind::FullScreenInterstitial, rt, state));
    runtime.RegisterClass(kMMAdInterstitial,
                          SimMediationLoader::ConstructorFor(Kind::Interstitial, rt, state));
    runtime.RegisterClass(kMMAdBanner, SimMediationLoader::ConstructorFor(Kind::Banner, rt, state));
    runtime.RegisterStaticMethod(kNativeAdManager, "getAdDisplayManager", [](const JavaArgs&) -> JavaResult {
        return {JavaObjectPtr(MakeDisplayManager()), {}};
    });
}

}  // namespace oto::simsdk
