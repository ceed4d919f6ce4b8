#pragma once
// The loaded ads of the simulated mediation SDK: the rewarded video, the two interstitials and
// the banner. Showing one puts its placeholder on screen (SimAdPlaceholder, or the banner strip)
// and tells its listener, later and from the Java thread, what the player did with it.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/simsdk/SimAdPlaceholder.h"
#include "engine/simsdk/SimAdPlaceholderBanner.h"
#include "engine/simsdk/SimAdSupport.h"

namespace oto::simsdk {

inline constexpr const char* kMMRewardVideoAd = "com.xiaomi.ad.mediation.rewardvideoad.MMRewardVideoAd";
inline constexpr const char* kMMFullScreenInterstitialAd =
    "com.xiaomi.ad.mediation.fullscreeninterstitial.MMFullScreenInterstitialAd";
inline constexpr const char* kMMInterstitialAd = "com.xiaomi.ad.mediation.interstitialad.MMInterstitialAd";
inline constexpr const char* kMMBannerAd = "com.xiaomi.ad.mediation.bannermimo.MMBannerAd";
inline constexpr const char* kMMAdError = "com.xiaomi.ad.mediation.MMAdError";

// A rewarded video (setInteractionListener, showAd(activity), destroy), a video interstitial
// (setInteractionListener, showAd(activity), onDestroy) or a plain interstitial (show(listener),
// onDestroy). Each ad shows once. A show under SimSdkSettings::adVideo == Fail fails without a
// placeholder: onAdError for the rewarded video, onAdRenderFail for the interstitials.
class SimMediationFullScreenAd : public SimJavaObject {
  public:
    SimMediationFullScreenAd(SimAdKind kind, std::string slotId, RuntimeRef runtime);
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] SimAdKind kind() const { return m_Kind; }

  private:
    enum class Stage { Fresh, Showing, Done, Destroyed };

    JavaResult Present(JavaObjectPtr listener);
    void PutOnScreen();
    // A listener call later (to the show's listener unless one is given); the listeners of
    // videos get the ad first.
    void Tell(const char* method, JavaArgs args = {}, JavaObjectPtr listener = nullptr);
    void TellFailure(std::int32_t code, const std::string& message, JavaObjectPtr listener = nullptr);
    // Lets go of the listener once the ad has nothing more to tell.
    void Release();
    void Destroy();
    [[nodiscard]] SimAdPlaceholderEvents Events();

    SimAdKind m_Kind;
    std::string m_SlotId;
    RuntimeRef m_Runtime;
    std::mutex m_Mutex;
    JavaObjectPtr m_Listener;
    Stage m_Stage = Stage::Fresh;
    Handle<SimAdPlaceholder> m_Placeholder;  // main loop only
};

// A banner: show(listener) puts the strip up; destroy takes it down. Its listener hears
// onAdShow, onAdClicked and onAdDismissed (the strip's close button).
class SimMediationBannerAd : public SimJavaObject {
  public:
    SimMediationBannerAd(std::string slotId, RuntimeRef runtime);
    [[nodiscard]] std::string ToString() const override;

  private:
    JavaResult Present(JavaObjectPtr listener);
    void Tell(const char* method, JavaArgs args = {});
    void Destroy();

    std::string m_SlotId;
    RuntimeRef m_Runtime;
    std::mutex m_Mutex;
    JavaObjectPtr m_Listener;
    bool m_Shown = false;
    bool m_Destroyed = false;
    Handle<SimAdPlaceholderBanner> m_Strip;  // main loop only
};

}  // namespace oto::simsdk
