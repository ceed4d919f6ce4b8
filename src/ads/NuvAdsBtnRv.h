#pragma once
// The rewarded-video button: the only way the player starts a rewarded video. A press asks the
// ad manager for a video under the button's RvKey (or, with none ready, requests one and shows
// the not-ready tip); the outcome of a video with that key comes back through OnRewardAc.
// Owners subscribe to OnRewardAc and OnRvClickAc; EnableUi and DisableUi show whether a video is
// ready. Every press and result is reported to analytics under AnalysisKey.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/data/AdsItemData.h"
#include "src/ui/NuvCommButtonView.h"

namespace NuvAds {

class NuvAdsBtnRv : public NuvFramework::NuvCommButtonView {
  public:
    static constexpr float kShowEventDelay = 0.1f;

    std::string RvKey = "DebugRvBtn";
    // The outcome of this button's video: true = rewarded.
    oto::Event<bool> OnRewardAc;
    // Told on every press whether a video was ready.
    oto::Event<bool> OnRvClickAc;
    oto::Handle<oto::GameObject> EnableUi;
    oto::Handle<oto::GameObject> DisableUi;
    std::string AnalysisKey;
    std::string RvPlace;
    std::string RvType;
    bool ClickFailedTip = true;
    bool ShowFailedTip = true;
    // Analysis keys already reported as "ClickNotReady".
    std::vector<std::string> SendFailRvKey;

    void UpdateUis();
    void OnBtnClickEvent() override;
    void OnRvResultEvent(const std::shared_ptr<AdsItemData>& pItem, bool pReward);
    // The next not-ready press on the current AnalysisKey is reported again.
    void ClearSentEventRecord();

    // Fields: RvKey, EnableUi, DisableUi, AnalysisKey, RvPlace, RvType, ClickFailedTip,
    // ShowFailedTip, and the common button's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;
    void ProcessDestroy() override;

  private:
    void SendShowEvent() const;

    bool m_Subscribed = false;
};

}  // namespace NuvAds
