#pragma once
// What the two level-end screens share (the level-finished screen with its plate, and the level
// end screen with its before and after pictures): the reward of the level just finished, the
// progress bar that fills towards the next tool combination or free skin, the coin count, the
// rewarded video that triples the coins, the delayed continue element, and the closing that
// pays the coins, flies them to the coin bar and queues the popups that follow.
//
// Closing pays before anything waits, and pays once: the coins and "Gold" are saved when the
// player closes, or as soon as a video has tripled them, before the screen animates out. A video
// that reports its reward after the closing began pays the missing two thirds on top. The coin
// bar stays lifted over the screen until the screen has gone, so the flying coins are seen to
// arrive. Closing is refused while the bar fills and the coins count (handleBackEvent false) and
// once it has begun.
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/screens/GameLevelReward.h"
#include "src/ui/NuvPopupBase.h"

namespace oto {
class EventSystem;
class GameObject;
}  // namespace oto
namespace NuvAds {
class NuvAdsBtnRv;
}

class GameLevelEndPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kCompleteButton = "CompleteBtn";
    static constexpr const char* kGrayBgButton = "GrayBgBtn";
    static constexpr int kCoinBarLayer = 95;
    static constexpr float kBarFillTime = 1.0f;
    static constexpr float kCountTime = 0.75f;
    static constexpr float kButtonsTime = 0.25f;
    static constexpr float kContinueDelay = 1.5f;
    static constexpr float kContinueFade = 0.5f;
    static constexpr float kCoinEffectDelay = 0.9f;
    static constexpr float kFlyDelay = 0.25f;
    static constexpr float kFlyTime = 0.65f;
    static constexpr float kCloseSoundDelay = 0.25f;

    // Layout.
    oto::Handle<oto::GameObject> CompleteParentBtn;
    oto::Handle<oto::GameObject> CompleteBtn;
    oto::Handle<NuvAds::NuvAdsBtnRv> RvBtn;
    oto::Handle<oto::CanvasGroup> ContinueCanvas;
    oto::Handle<oto::Text> ProgressText;
    oto::Handle<oto::Image> ProgressImage;
    oto::Handle<oto::Image> ToolIconImage;
    oto::Handle<oto::GameObject> UnlockToolText;
    // What the bar works towards ("Next tool" or "Next skin").
    oto::Handle<oto::Text> BarTitle;
    oto::Handle<oto::Text> GoldText;
    oto::Handle<oto::GameObject> GoldIconTrans;

    // The level's reward and unlock decisions (read on opening).
    GameLevelReward Reward;

    // The bar's text ("{0}%", clamped to 0..100) and fill (p / 100).
    void UpdateProgressBar(float p);

    void ProcessShowFinished() override;
    void ClosePopup() override;
    void ClickChildBtn(const std::string& pName) override;
    // The rewarded-video button's outcome.
    void OnRvReward(bool pReward);

    // True once the coins are paid (and saved).
    [[nodiscard]] bool paid() const { return m_Paid; }
    // The popups this screen queued, in order (for the level end's order of screens).
    [[nodiscard]] const GameLevelReward::FollowUps& followUps() const { return m_FollowUps; }

    // Fields: the layout above, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

    // Opening steps both screens share: the reward, the coin bar on top, the bar's start.
    void OpenReward();
    // Shows the video button and hides the plain continue button (or the other way round); an
    // offered video's outcome is listened to.
    void SetVideoOffer(bool pOffer);
    void SubscribeVideo();
    // The bar fills, the coins count, the buttons come in.
    oto::Co FillAndCount();
    // The fill begins: what each screen shows for it.
    virtual void OnFillStart() {}
    // Counting ended: what each screen does then.
    virtual void OnCountEnd() {}
    // Another count that runs with the coins (the likes).
    virtual void OnCountStart() {}
    // The buttons come in and closing is allowed again.
    void ShowButtons();
    // Scales the screen's buttons in; true when the delayed continue element may follow.
    virtual bool ScaleInButtons();
    // How long the tripled coins count.
    [[nodiscard]] virtual float TripleCountTime() const { return 0.1f; }
    // After the payment and the queue: how the screen goes.
    virtual oto::Co FinishClose();
    // The delayed continue element for players who decline the video.
    void FadeInContinue();
    void SetInput(bool pEnabled);
    void CountGold(int pFrom, int pTo, float pTime);
    void ShowGold(int pValue);

    oto::Coroutine m_ShowRoutine;

  private:
    oto::Co TripleAndClose();
    // Pays (and saves) the reward, once; the coin bar counts it pLater seconds after its usual delay.
    void PayReward(float pLater);
    void PayAndQueue();

    oto::Handle<oto::EventSystem> m_EventSystem;
    bool m_InputOff = false;
    bool m_Counting = false;
    bool m_Closing = false;
    bool m_Paid = false;
    bool m_Tripled = false;
    bool m_RvSubscribed = false;
    oto::Tween m_ContinueTween;
    oto::Tween m_GoldCount;
    GameLevelReward::FollowUps m_FollowUps;
};
