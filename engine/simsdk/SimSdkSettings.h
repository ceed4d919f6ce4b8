#pragma once
// How the simulated Android SDKs behave in this run: set from the command line (--ad-fill,
// --ad-latency, --ad-video, --store-login, --permission) and by tests.
#include <optional>
#include <string>
#include <string_view>

namespace oto::simsdk {

// What the simulated player does with a shown rewarded or full-screen video.
enum class AdVideoChoice { Watch, Close, Fail };
// How the simulated store answers a login.
enum class StoreLoginChoice { Ok, Fail, Cancel };
// How the simulated permission plug-in answers a request.
enum class PermissionChoice { Grant, Deny, Never };

struct SimSdkSettings {
    double adFill = 1.0;      // chance that an ad load fills, 0..1
    double adLatency = 1.0;   // seconds an ad load takes
    AdVideoChoice adVideo = AdVideoChoice::Watch;
    StoreLoginChoice storeLogin = StoreLoginChoice::Ok;
    PermissionChoice permission = PermissionChoice::Grant;
    // Seconds a shown video or interstitial counts down before it can be closed.
    double videoSeconds = 5.0;
    double interstitialSeconds = 3.0;
    // Headless, nobody taps the placeholder: the choice above is applied when the countdown
    // ends. The autoplayer, like a person, taps it instead and switches this off.
    bool autoAnswerAds = true;

    static SimSdkSettings& Current();
    static void Reset() { Current() = SimSdkSettings{}; }
};

std::optional<AdVideoChoice> ParseAdVideoChoice(std::string_view text);
std::optional<StoreLoginChoice> ParseStoreLoginChoice(std::string_view text);
std::optional<PermissionChoice> ParsePermissionChoice(std::string_view text);
std::string_view Name(AdVideoChoice choice);

}  // namespace oto::simsdk
