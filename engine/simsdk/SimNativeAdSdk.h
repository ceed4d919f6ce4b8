#pragma once
// The simulated heytap native-ad SDK. NativeAd(activity, slot id, listener).loadAd() answers
// after SimSdkSettings::adLatency seconds from the Java thread: with probability adFill
// onAdSuccess(list of one data item), else onAdFailed(error with getCode). destroyAd() drops a
// load still in flight and retires its items.
//
// The app draws a native ad itself from its data item (getTitle, getDesc, getIconFiles,
// getClickBnText) and reports to it what the player saw: onExposured(view) when the ad is
// drawn, onClick(view) when it is tapped, onClose() when its close button is pressed. The item
// passes these on, later and from the Java thread, to the listener the app registered with
// setInteractionListener: onAdShow(view) (once), onAdClick(view), onAdClosed(). A report on an
// item whose loader was destroyed comes back as the loader listener's onAdError(error, item).
namespace oto::simsdk {

inline constexpr const char* kHeytapNativeAd = "com.heytap.msp.mobad.api.ad.NativeAd";
inline constexpr const char* kHeytapNativeAdData = "com.heytap.msp.mobad.api.params.NativeAdData";
inline constexpr const char* kHeytapINativeAdData = "com.heytap.msp.mobad.api.params.INativeAdData";
inline constexpr const char* kHeytapNativeAdError = "com.heytap.msp.mobad.api.params.NativeAdError";

}  // namespace oto::simsdk
