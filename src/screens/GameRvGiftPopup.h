#pragma once
// The gift popup ("GameRvGiftPopup"): a gift box holding the next skin of a tool combination,
// opened by a rewarded video. Opening the popup spends the gift progress; the skin is granted
// only when the video pays. The open box shows the combination in its new skin in 3D, and the
// tool cabinet follows with the unlock animation. With no skin left to give it offers nothing
// and only lets the player close it.
//
// Closing waits for the delayed close element (or the open box), and is refused while the
// video plays, so a video's reward cannot be lost to a close in the middle of it.
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/screens/GameInputLock.h"
#include "src/screens/GameUnlockToolStage.h"
#include "src/ui/NuvPopupBase.h"

namespace NuvAds {
class NuvAdsBtnRv;
}

class GameRvGiftPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kCloseButton = "CloseBtn";
    static constexpr const char* kRvButton = "RvBtn";
    // The continue button of the opened box.
    static constexpr const char* kContinueButton = "ContinueBtn";
    static constexpr const char* kJingle = "_Sounds/points_ticker_bonus_score_reward_jingle_03";
    static constexpr float kContinueDelay = 1.5f;
    static constexpr float kContinueFade = 0.5f;
    static constexpr float kBoxShrinkTime = 0.25f;

    // Layout.
    oto::Handle<NuvAds::NuvAdsBtnRv> RvBtn;
    oto::Handle<oto::CanvasGroup> ContinueUi;
    oto::Handle<oto::CanvasGroup> ContinueUi2;
    oto::Handle<oto::Image> IconImage;
    oto::Handle<oto::GameObject> ImageLight;
    // Where the opened box shows the combination, and its name.
    oto::Handle<oto::RawImage> ModelImage;
    oto::Handle<oto::Text> RewardNameText;
    // The glow that comes up behind the opened box's model.
    oto::Handle<oto::GameObject> ModelGlow;
    // What the box offers until it is opened (the text above the video button).
    oto::Handle<oto::GameObject> OfferUi;

    oto::Vector3 ModelEulr{-75, 0, 0};
    GameUnlockToolStage RenderCamera;

    // A skin is on offer (PopQue names it).
    [[nodiscard]] bool hasGift() const { return m_HasGift; }
    [[nodiscard]] bool opened() const { return m_Opened; }

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClosePopup() override;
    // The stage goes with the popup.
    void CleanAssets() override;
    void ClickChildBtn(const std::string& pName) override;
    void OnRvReward(bool pReward);

    // Fields: the layout above, ModelEulr, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    oto::Co OpenBox();
    void OnVideoClick(bool pReady);
    void UpdateClosable();

    bool m_HasGift = false;
    bool m_Opened = false;
    bool m_MayClose = false;
    bool m_VideoPlaying = false;
    bool m_Closing = false;
    bool m_Subscribed = false;
    oto::Tween m_ContinueTween;
    GameInputLock m_EventSys;
};
