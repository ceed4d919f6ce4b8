/*
 * Shows whether a rewarded video can be played, turns a press into a show request and passes the
 * matching outcome on to the button's owners. A press first records its place in the analytics
 * manager and the game data, because the events sent after it read the place from there. The
 * outcome comes back over the event hub, which the button listens to from Start until
 * ProcessDestroy.
 */
#include "src/ads/NuvAdsBtnRv.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameBriselEvent.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvTipMessage.h"

using NuvAnalysis::NuvAnalysisManager;

namespace NuvAds {

namespace {

constexpr const char* kAdType = "激励视频";

GameBriselEvent::EventParams BriselParams(const std::string& pPlace, const std::string& pType) {
    return {{"ad_type", kAdType},
            {"ad_position", pPlace},
            {"ad_position_type", pType},
            {"rit_id", GameData::CurRvId}};
}

// The publisher events of a press carry the place the press stored in the game data.
void SendPressEvent(const std::string& pLabel) {
    GameBriselEvent::SendEvent(pLabel, BriselParams(GameData::CurRvPlace, GameData::CurRvType));
}

// The place comes from the analytics manager, not from the button, so OnBtnClickEvent stores
// AnalysisKey there before its first call. With no analytics manager nothing is sent.
void SendWithPlace(const std::string& pKey, NuvAnalysis::EventParams pExtra = {}) {
    auto* analysis = NuvAnalysisManager::Instance();
    if (analysis == nullptr) return;
    pExtra.emplace("Position", analysis->CurRvAdPlace);
    analysis->SendEventByDic(pKey, pExtra);
}

}  // namespace

void NuvAdsBtnRv::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("RvKey", RvKey)("EnableUi", EnableUi)("DisableUi", DisableUi)("AnalysisKey", AnalysisKey);
    r("RvPlace", RvPlace)("RvType", RvType)("ClickFailedTip", ClickFailedTip)("ShowFailedTip", ShowFailedTip);
}

// UpdateUis is called directly because refreshRvStatusEvent tells of changes alone. The handle
// keeps the delayed show event from touching a button destroyed within the 0.1 s.
void NuvAdsBtnRv::Start() {
    UpdateUis();
    if (!m_Subscribed) {
        m_Subscribed = true;
        NuvEvents::rewardVideoResultEvent.Add(this, &NuvAdsBtnRv::OnRvResultEvent);
        NuvEvents::refreshRvStatusEvent.Add(this, &NuvAdsBtnRv::UpdateUis);
    }
    SendFailRvKey.clear();
    const oto::Handle<NuvAdsBtnRv> self(this);
    oto::TweenManager::DelayedCall(
        kShowEventDelay,
        [self] {
            if (self) self->SendShowEvent();
        },
        this);
}

void NuvAdsBtnRv::ProcessDestroy() {
    if (m_Subscribed) {
        m_Subscribed = false;
        NuvEvents::rewardVideoResultEvent.Remove(this, &NuvAdsBtnRv::OnRvResultEvent);
        NuvEvents::refreshRvStatusEvent.Remove(this, &NuvAdsBtnRv::UpdateUis);
    }
    NuvCommButtonView::ProcessDestroy();
}

void NuvAdsBtnRv::SendShowEvent() const {
    GameBriselEvent::SendEvent("brisel_game_button_show", BriselParams(RvPlace, RvType));
}

void NuvAdsBtnRv::UpdateUis() {
    NuvAdsManager* ads = NuvAdsManager::Instance();
    const bool ready = ads != nullptr && ads->IsRvReady();
    if (EnableUi) EnableUi->SetActive(ready);
    if (DisableUi) DisableUi->SetActive(!ready);
}

void NuvAdsBtnRv::OnBtnClickEvent() {
    if (auto* analysis = NuvAnalysisManager::Instance()) analysis->CurRvAdPlace = AnalysisKey;
    SendWithPlace("RV_BtnClicked");
    GameData::CurRvPlace = RvPlace;
    GameData::CurRvType = RvType;
    SendPressEvent("brisel_game_button_tap");

    NuvAdsManager* ads = NuvAdsManager::Instance();
    if (ads != nullptr && ads->IsRvReady()) {
        SendPressEvent("brisel_game_button_click");
        SendWithPlace("RV_request");
        // Listeners hear of the press before the show request, since an empty package raises the
        // result inside ShowRewardVideo and OnRewardAc would otherwise come first.
        OnRvClickAc(true);
        ads->ShowRewardVideo(std::make_shared<AdsItemData>(RvKey, 1));
        return;
    }

    // A not-ready failure is reported once per AnalysisKey until Start or ClearSentEventRecord
    // forgets it: three such presses in a row send RV_BtnClicked three times but RV_show_fail
    // once.
    if (std::find(SendFailRvKey.begin(), SendFailRvKey.end(), AnalysisKey) == SendFailRvKey.end()) {
        SendWithPlace("RV_request");
        SendWithPlace("RV_show_fail", {{"Reason", "ClickNotReady"}});
        SendFailRvKey.push_back(AnalysisKey);
    }
    OnRvClickAc(false);
    // With ClickFailedTip off the press ends here, without a request, a tip or the not-ready
    // event.
    if (!ClickFailedTip) return;
    if (ads != nullptr) ads->TryRequestRvAd();
    NuvTipMessage::Show(GameLocalization::Get("txt_rv_tip_not_ready"));
    SendPressEvent("brisel_game_button_not_ready");
}

// The hub event is shared by all subscribed buttons, so the key picks out the matching ones; two
// live buttons with the same RvKey both react.
void NuvAdsBtnRv::OnRvResultEvent(const std::shared_ptr<AdsItemData>& pItem, bool pReward) {
    if (!pItem || pItem->rvItemId != RvKey) return;
    // Owners are told first, so what they grant in their handler is in place before the store
    // items refresh.
    OnRewardAc(pReward);
    if (pReward) {
        NuvEvents::refreshStoreItemEvent();
        return;
    }
    if (ShowFailedTip) NuvTipMessage::Show(GameLocalization::Get("txt_rv_tip_play_failed"));
}

void NuvAdsBtnRv::ClearSentEventRecord() {
    std::erase(SendFailRvKey, AnalysisKey);
}

}  // namespace NuvAds
