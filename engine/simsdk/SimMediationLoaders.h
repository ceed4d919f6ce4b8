#pragma once
// The loaders of the simulated mediation SDK and its request configuration. A loader is made
// with (activity, slot id), wants onCreate before load(config, listener), and answers after
// SimSdkSettings::adLatency seconds from the Java thread: with probability adFill a loaded ad,
// otherwise a load error (an MMAdError). A load also fails when the SDK has not finished its
// init, the slot id is empty, or the configuration lacks what the kind needs (the activity,
// and for banners the container).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/simsdk/SimAdSupport.h"

namespace oto::simsdk {

inline constexpr const char* kMMAdConfig = "com.xiaomi.ad.mediation.MMAdConfig";
inline constexpr const char* kMMAdRewardVideo = "com.xiaomi.ad.mediation.rewardvideoad.MMAdRewardVideo";
inline constexpr const char* kMMAdFullScreenInterstitial =
    "com.xiaomi.ad.mediation.fullscreeninterstitial.MMAdFullScreenInterstitial";
inline constexpr const char* kMMAdInterstitial = "com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial";
inline constexpr const char* kMMAdBanner = "com.xiaomi.ad.mediation.bannermimo.MMAdBanner";

// What the SDK's classes share in one runtime.
struct SimMediationState {
    std::atomic<bool> initialised{false};
};

// MMAdConfig: its setters keep what they were given.
class SimMediationConfig : public SimJavaObject {
  public:
    SimMediationConfig();
    [[nodiscard]] bool Has(const std::string& key) const;
    [[nodiscard]] std::string ToString() const override;

  private:
    mutable std::mutex m_Mutex;
    std::map<std::string, JavaValue> m_Values;
};

class SimMediationLoader : public SimJavaObject {
  public:
    enum class Kind { RewardVideo, FullScreenInterstitial, Interstitial, Banner };

    SimMediationLoader(Kind kind, std::string slotId, RuntimeRef runtime,
                       std::shared_ptr<SimMediationState> state);
    [[nodiscard]] std::string ToString() const override;

    // The constructor the runtime registers for the loader class of `kind`.
    static SimJavaRuntime::Constructor ConstructorFor(Kind kind, RuntimeRef runtime,
                                                      std::shared_ptr<SimMediationState> state);

  private:
    JavaResult Load(const JavaArgs& args);
    // Why a load with this configuration cannot be served ("" when it can).
    [[nodiscard]] std::string Refusal(const SimMediationConfig* config) const;
    [[nodiscard]] JavaValue MakeAd() const;

    Kind m_Kind;
    std::string m_SlotId;
    RuntimeRef m_Runtime;
    std::shared_ptr<SimMediationState> m_State;
    std::atomic<bool> m_Created{false};
    std::shared_ptr<std::atomic<bool>> m_Destroyed = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace oto::simsdk
