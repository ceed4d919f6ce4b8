/*
 * Plays the request side of the mediation SDK: a configuration object filled through setters, and
 * a loader that checks it and produces an ad or an error. The runtime builds loaders through
 * ConstructorFor, and a load goes through Refusal, then LoadFills, then MakeAd. The outcome is
 * settled during the load call, and only its delivery to the listener waits for LoadLatency.
 * Loaders share one SimMediationState, so none of them can fill a request before init has
 * succeeded.
 */
#include "engine/simsdk/SimMediationLoaders.h"

#include <cctype>

#include "engine/simsdk/SimMediationAds.h"

namespace oto::simsdk {
namespace {

JavaResult Ok() {
    return {JavaNull{}, {}};
}

const char* ClassOf(SimMediationLoader::Kind kind) {
    switch (kind) {
        case SimMediationLoader::Kind::RewardVideo:
            return kMMAdRewardVideo;
        case SimMediationLoader::Kind::FullScreenInterstitial:
            return kMMAdFullScreenInterstitial;
        case SimMediationLoader::Kind::Interstitial:
            return kMMAdInterstitial;
        case SimMediationLoader::Kind::Banner:
            return kMMAdBanner;
    }
    return kMMAdInterstitial;
}

struct Callbacks {
    const char* loaded;
    const char* failed;
};

Callbacks CallbacksOf(SimMediationLoader::Kind kind) {
    switch (kind) {
        case SimMediationLoader::Kind::RewardVideo:
            return {"onRewardVideoAdLoaded", "onRewardVideoAdLoadError"};
        case SimMediationLoader::Kind::FullScreenInterstitial:
            return {"onFullScreenInterstitialAdLoaded", "onFullScreenInterstitialAdLoadError"};
        case SimMediationLoader::Kind::Interstitial:
            return {"onInsertAdLoaded", "onInsertAdLoadError"};
        case SimMediationLoader::Kind::Banner:
            return {"onBannerAdLoaded", "onBannerAdLoadError"};
    }
    return {"", ""};
}

}  // namespace

SimMediationConfig::SimMediationConfig() : SimJavaObject(kMMAdConfig) {
    for (const char* setter :
         {"setRewardVideoActivity", "setInsertActivity", "setBannerContainer", "setBannerActivity",
          "setFeedActivity", "setSplashActivity", "setSplashContainer"}) {
        // "setBannerActivity" keeps "bannerActivity".
        std::string key = std::string(setter).substr(3);
        // Only the first letter changes, so setInsertActivity stores under insertActivity, the
        // spelling Refusal asks for. The cast matters because tolower is undefined for negative
        // char values.
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        // The key is copied because the loop's string dies with each pass. The captured this owns
        // nothing, so the object's own method does not keep it alive.
        DefineMethod(setter, [this, key](const JavaArgs& args) -> JavaResult {
            if (args.size() != 1) return sim::IllegalArgument(key + " takes one value");
            std::lock_guard lock(m_Mutex);
            m_Values[key] = args[0];
            return Ok();
        });
    }
}

bool SimMediationConfig::Has(const std::string& key) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Values.find(key);
    // A setter called with null leaves an entry behind, yet the key counts as not set.
    return it != m_Values.end() && !std::holds_alternative<JavaNull>(it->second);
}

std::string SimMediationConfig::ToString() const {
    std::lock_guard lock(m_Mutex);
    std::string out = "MMAdConfig{";
    bool first = true;
    for (const auto& [key, value] : m_Values) {
        out += (first ? "" : ", ") + key;
        first = false;
    }
    return out + "}";
}

SimMediationLoader::SimMediationLoader(Kind kind, std::string slotId, RuntimeRef runtime,
                                       std::shared_ptr<SimMediationState> state)
    : SimJavaObject(ClassOf(kind)),
      m_Kind(kind),
      m_SlotId(std::move(slotId)),
      m_Runtime(std::move(runtime)),
      m_State(std::move(state)) {
    DefineMethod("onCreate", [this](const JavaArgs&) -> JavaResult {
        m_Created = true;
        return Ok();
    });
    DefineMethod("load", [this](const JavaArgs& args) { return Load(args); });
    // The flag is shared with the tasks Load has queued, which hold it even after the loader is
    // gone. Nothing clears it, so a load made after onDestroy is accepted but its listener is
    // never told.
    DefineMethod("onDestroy", [this](const JavaArgs&) -> JavaResult {
        *m_Destroyed = true;
        return Ok();
    });
}

SimJavaRuntime::Constructor SimMediationLoader::ConstructorFor(Kind kind, RuntimeRef runtime,
                                                               std::shared_ptr<SimMediationState> state) {
    return [kind, runtime, state](const JavaArgs& args) -> JavaResult {
        // Only the type of the slot id is checked; an empty one passes here and comes back later
        // as a load error.
        if (args.size() != 2 || !std::holds_alternative<std::string>(args[1])) {
            return sim::IllegalArgument(std::string(ClassOf(kind)) + " is made with (activity, slot id)");
        }
        if (!sim::Object(args, 0)) return sim::NullPointer(std::string(ClassOf(kind)) + " needs an activity");
        return {JavaObjectPtr(std::make_shared<SimMediationLoader>(kind, sim::Text(args, 1), runtime, state)),
                {}};
    };
}

std::string SimMediationLoader::ToString() const {
    const std::string name = className();
    // For a dotted name this keeps the last part, such as MMAdBanner. Without a dot find_last_of
    // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return name.substr(name.find_last_of('.') + 1) + "{slot=" + m_SlotId + "}";
}

// The first failing check gives the message, so the order decides what the listener reads. The
// null test on config has to stay ahead of the switch, which dereferences it.
std::string SimMediationLoader::Refusal(const SimMediationConfig* config) const {
    if (!m_Created) return "onCreate was not called before load";
    if (!m_State->initialised) return "the SDK has not finished its init";
    if (m_SlotId.empty()) return "empty slot id";
    if (config == nullptr) return "no MMAdConfig";
    switch (m_Kind) {
        case Kind::RewardVideo:
            if (!config->Has("rewardVideoActivity")) return "MMAdConfig has no reward video activity";
            break;
        case Kind::FullScreenInterstitial:
        case Kind::Interstitial:
            if (!config->Has("insertActivity")) return "MMAdConfig has no insert activity";
            break;
        case Kind::Banner:
            if (!config->Has("bannerContainer")) return "MMAdConfig has no banner container";
            if (!config->Has("bannerActivity")) return "MMAdConfig has no banner activity";
            break;
    }
    return {};
}

// RewardVideo and FullScreenInterstitial hand over the ad itself, while Interstitial and Banner
// hand over a list holding one ad, so a listener has to unpack those two.
JavaValue SimMediationLoader::MakeAd() const {
    switch (m_Kind) {
        case Kind::RewardVideo:
            return JavaObjectPtr(
                std::make_shared<SimMediationFullScreenAd>(SimAdKind::RewardVideo, m_SlotId, m_Runtime));
        case Kind::FullScreenInterstitial:
            return JavaObjectPtr(std::make_shared<SimMediationFullScreenAd>(SimAdKind::VideoInterstitial,
                                                                            m_SlotId, m_Runtime));
        case Kind::Interstitial: {
            JavaObjectPtr ad =
                std::make_shared<SimMediationFullScreenAd>(SimAdKind::Interstitial, m_SlotId, m_Runtime);
            return JavaObjectPtr(std::make_shared<SimAdList>(JavaArgs{ad}));
        }
        case Kind::Banner: {
            JavaObjectPtr ad = std::make_shared<SimMediationBannerAd>(m_SlotId, m_Runtime);
            return JavaObjectPtr(std::make_shared<SimAdList>(JavaArgs{ad}));
        }
    }
    return JavaNull{};
}

JavaResult SimMediationLoader::Load(const JavaArgs& args) {
    JavaObjectPtr listener = sim::Object(args, 1);
    // Without a listener nobody could receive a later answer, so this is the one failure returned
    // from the call itself.
    if (!listener) return sim::NullPointer("load needs a listener");
    auto rt = m_Runtime.lock();
    if (!rt) return Ok();
    // An argument of another type turns into null here, and Refusal then answers that there is no
    // MMAdConfig.
    const auto config = std::dynamic_pointer_cast<SimMediationConfig>(sim::Object(args, 0));
    const Callbacks callbacks = CallbacksOf(m_Kind);
    JavaArgs answer;
    const char* method = callbacks.failed;
    if (const std::string refusal = Refusal(config.get()); !refusal.empty()) {
        // The code follows the init flag alone, while the text names the first failed check:
        // before init, a loader without onCreate reports the onCreate text with
        // kErrorNotInitialised.
        const std::int32_t code = m_State->initialised ? kErrorBadRequest : kErrorNotInitialised;
        answer = {JavaObjectPtr(std::make_shared<SimAdError>(kMMAdError, code, refusal))};
    } else if (LoadFills(*rt)) {
        method = callbacks.loaded;
        answer = {MakeAd()};
    } else {
        answer = {JavaObjectPtr(
            std::make_shared<SimAdError>(kMMAdError, kErrorNoFill, "no ad to fill the request"))};
    }
    SimJavaRuntime* raw = rt.get();
    rt->After(LoadLatency(), [raw, destroyed = m_Destroyed, listener, method = std::string(method), answer] {
        // Checked when the answer is due rather than when it was queued, so an onDestroy during
        // the wait silences it.
        if (!*destroyed) raw->Call(listener, method, answer);
    });
    return Ok();
}

}  // namespace oto::simsdk
