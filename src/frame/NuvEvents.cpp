/*
 * Holds the two operations of the event hub that need more than a declaration: a guarded raise for
 * canvas groups and the reset of the whole static state. The events are static members, so
 * subscriptions outlive the objects that made them until they are removed or ResetAll runs.
 */
#include "src/frame/NuvEvents.h"

void NuvEvents::SetCanvasAlpha(const std::string& pName, bool pRaycast, float pValue, float pAnimTime) {
    if (SetCanvasAlphaAc.HasListeners()) SetCanvasAlphaAc.Invoke(pName, pRaycast, pValue, pAnimTime);
}

void NuvEvents::ResetAll() {
    // Events of one type are cleared through a list of pointers, the others one by one below. A
    // new event has to be added here as well, or its listeners survive the reset.
    for (TextEvent* e : {&PeGrantedAc, &PeDeniedAc, &PeDeniedAndDontAskAgainAc, &popupShowedEvent, &popupClosedEvent,
                         &SplashAdsFailedEvent, &handleUiButtonEvent, &uiButtonClickEvent}) {
        e->Clear();
    }
    for (PlainEvent* e :
         {&removeClosedEvent, &BannerShowEvent, &BannerClickEvent, &BannerClosedEvent, &BannerFailedEvent,
          &BannerNotInitEvent, &refreshRvStatusEvent, &RvShowedEvent, &RvClickEvent, &pageAdsCloseEvent,
          &PageAdsShowedEvent, &PageAdsClickdEvent, &refreshFuScreenAdsStatusEvent, &FullScreenAdsSkipEvent,
          &FullScreenAdsShowedEvent, &FullScreenAdsClickdEvent, &SplashAdsLoadedEvent, &SplashAdsShowedEvent,
          &SplashAdsClosedEvent, &FeedAdsLoadedEvent, &FeedAdsClickedEvent, &FeedAdsClosedEvent,
          &FeedAdsShowedEvent, &FeedAdsFailedEvent, &refreshStoreItemEvent}) {
        e->Clear();
    }
    rewardVideoResultEvent.Clear();
    fullScreenAdsResultAc.Clear();
    muteAudiEvent.Clear();
    stopAudioEvent.Clear();
    pauseAudioEvent.Clear();
    SetCanvasAlphaAc.Clear();
    SetListCanvasAlphaAc.Clear();
    MoveCanvasAc.Clear();
    MoveListCanvasAc.Clear();
    uiButtonPressEvent.Clear();
    // These repeat the initialisers in the class; change both together, or a reset differs from a
    // fresh start.
    BannerAdEnable = true;
    BannerFailedTimeLimit = 15.0f;
    RvFailedTimeLimit = 15.0f;
    PageAdsFailedTimeLimit = 15.0f;
    FvFailedTimeLimit = 15.0f;
    FeedAdsFailedTimeLimit = 15.0f;
    enableUiTouch = true;
}
