#pragma once
// Turns the framework's ad notices into ad analytics events, and sends the ad moments only the
// game knows. Created on first use on an object that survives scene loads; it listens for the
// rest of the run.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/AdsItemData.h"

class GameAnalysicTool : public oto::Component {
public:
    static GameAnalysicTool* Instance();

    static void SendRvResultEvent(bool pResult);
    static void SendRvShowedEvent();
    static void SendRvClickEvent();
    static void SendFuScShowedEvent();
    static void SendFuScSkipedEvent();
    static void SendFuScClickedEvent();
    static void SendFuScPlayEvent();
    static void SendRequesetBannerEvent(const std::string& place);
    static void SendShowBannerEvent();
    static void SendClickedBannerEvent();
    static void SendCloseBannerEvent();
    void SendFeedAdsRequestEvent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSplashShowed();
    void OnSplashFailed(const std::string& info);
    void OnSplashClosed();
    void OnRvResult(const std::shared_ptr<AdsItemData>& item, bool rewarded);
    void OnRvShowed() { SendRvShowedEvent(); }
    void OnRvClicked() { SendRvClickEvent(); }
    void OnFuScShowed() { SendFuScShowedEvent(); }
    void OnFuScSkipped() { SendFuScSkipedEvent(); }
    void OnFuScClicked() { SendFuScClickedEvent(); }
    void OnFeedShowed();
    void OnFeedClicked();
    void OnFeedClosed();
    void Subscribe();
    void Unsubscribe();

    static inline oto::Handle<GameAnalysicTool> m_Tool;
    bool m_Subscribed = false;
};
