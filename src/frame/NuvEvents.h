#pragma once
// The framework's event hub: ad results and ad notices, popup notices, sound-layer commands,
// UI button signals, canvas-group commands, permission results, and the shared retry
// intervals of the ad code. Raising calls every listener in subscription order, at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/data/AdsItemData.h"
#include "src/ui/SoundLayer.h"

class NuvEvents {
public:
    using TextEvent = oto::Event<const std::string&>;
    using PlainEvent = oto::Event<>;
    using AdResultEvent = oto::Event<const std::shared_ptr<AdsItemData>&, bool>;

    // Permissions (name of the permission).
    static inline TextEvent PeGrantedAc;
    static inline TextEvent PeDeniedAc;
    static inline TextEvent PeDeniedAndDontAskAgainAc;

    // Popups (popup key).
    static inline TextEvent popupShowedEvent;
    static inline TextEvent popupClosedEvent;
    static inline PlainEvent removeClosedEvent;

    // Banner.
    static inline PlainEvent BannerShowEvent;
    static inline PlainEvent BannerClickEvent;
    static inline PlainEvent BannerClosedEvent;
    static inline PlainEvent BannerFailedEvent;
    static inline PlainEvent BannerNotInitEvent;

    // Rewarded video.
    static inline PlainEvent refreshRvStatusEvent;
    static inline AdResultEvent rewardVideoResultEvent;
    static inline PlainEvent RvShowedEvent;
    static inline PlainEvent RvClickEvent;

    // Page ads and full-screen ads.
    static inline PlainEvent pageAdsCloseEvent;
    static inline PlainEvent PageAdsShowedEvent;
    static inline PlainEvent PageAdsClickdEvent;
    static inline PlainEvent refreshFuScreenAdsStatusEvent;
    static inline AdResultEvent fullScreenAdsResultAc;
    static inline PlainEvent FullScreenAdsSkipEvent;
    static inline PlainEvent FullScreenAdsShowedEvent;
    static inline PlainEvent FullScreenAdsClickdEvent;

    // Splash.
    static inline PlainEvent SplashAdsLoadedEvent;
    static inline PlainEvent SplashAdsShowedEvent;
    static inline PlainEvent SplashAdsClosedEvent;
    static inline TextEvent SplashAdsFailedEvent;

    // Feed.
    static inline PlainEvent FeedAdsLoadedEvent;
    static inline PlainEvent FeedAdsClickedEvent;
    static inline PlainEvent FeedAdsClosedEvent;
    static inline PlainEvent FeedAdsShowedEvent;
    static inline PlainEvent FeedAdsFailedEvent;

    // Sound layers.
    static inline oto::Event<SoundLayer, bool> muteAudiEvent;
    static inline oto::Event<SoundLayer> stopAudioEvent;
    static inline oto::Event<SoundLayer, bool> pauseAudioEvent;

    // Canvas groups: name(s); blocks touches / show; alpha; seconds.
    static inline oto::Event<const std::string&, bool, float, float> SetCanvasAlphaAc;
    static inline oto::Event<const std::vector<std::string>&, bool, float, float> SetListCanvasAlphaAc;
    static inline oto::Event<const std::string&, bool, float> MoveCanvasAc;
    static inline oto::Event<const std::vector<std::string>&, bool, float> MoveListCanvasAc;

    // UI buttons (button name; for presses also down or up).
    static inline TextEvent handleUiButtonEvent;
    static inline TextEvent uiButtonClickEvent;
    static inline oto::Event<const std::string&, bool> uiButtonPressEvent;
    static inline PlainEvent refreshStoreItemEvent;

    // Shared values.
    static inline bool BannerAdEnable = true;
    static inline float BannerFailedTimeLimit = 15.0f;
    static inline float RvFailedTimeLimit = 15.0f;
    static inline float PageAdsFailedTimeLimit = 15.0f;
    static inline float FvFailedTimeLimit = 15.0f;
    static inline float FeedAdsFailedTimeLimit = 15.0f;
    static inline bool enableUiTouch = true;

    // Shows or hides a named canvas ("AllCanvas" addresses all) when any canvas group listens.
    static void SetCanvasAlpha(const std::string& pName, bool pRaycast, float pValue, float pAnimTime);

    // Drops every subscription and restores the shared values (a fresh process, for tests).
    static void ResetAll();
};
