/*
 * Runs the end-of-level sequence: OpenReward reads the reward and sets the bar's start,
 * FillAndCount animates bar and coins with input off, and ShowButtons lets the player close. The
 * coins are paid through PayReward, either by OnRvReward after a video or by PayAndQueue on
 * closing, and m_Paid tells each whether the other came first. ClosePopup then queues the
 * follow-ups and leaves the exit to FinishClose, which a derived screen can replace.
 */
#include "src/screens/GameLevelEndPopup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/data/NuvKeys.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/ComFlyIconTool.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvSoundManager.h"

using oto::WaitForSeconds;

namespace {

NuvCurrencyBarControl* CoinBar() {
    return NuvCurrencyBarControl::GetCurrencyBar(std::string(NuvKeys::GoldKey));
}

void Play(const std::string& pPath, float pDelay = 0, bool pLoop = false,
          oto::GameObject* pTarget = nullptr) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance())
        sound->PlaySound(pPath, SoundLayer::Main, pLoop, pTarget, 1.0f, pDelay);
}

// Three times the coins, never past the largest balance.
int Tripled(int pGold) {
    // Multiplies in 64 bits before the cap: 1,000,000,000 coins would make 3,000,000,000, too much
    // for an int, and come out as INT_MAX.
    return static_cast<int>(std::min<long long>(static_cast<long long>(pGold) * 3, INT_MAX));
}

}  // namespace

void GameLevelEndPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("CompleteParentBtn", CompleteParentBtn)("CompleteBtn", CompleteBtn)("RvBtn", RvBtn);
    r("ContinueCanvas", ContinueCanvas)("ProgressText", ProgressText)("ProgressImage", ProgressImage);
    r("ToolIconImage", ToolIconImage)("UnlockToolText", UnlockToolText)("BarTitle", BarTitle);
    r("GoldText", GoldText)("GoldIconTrans", GoldIconTrans);
}

void GameLevelEndPopup::OnDestroy() {
    // A screen taken away in the middle of its count gives the input back.
    SetInput(true);
    // The bar stays over the screen until it has gone, so the coins are seen to arrive.
    if (auto* bar = CoinBar()) bar->HideAtLowLayer();
    if (m_RvSubscribed && RvBtn) RvBtn->OnRewardAc.Remove(this, &GameLevelEndPopup::OnRvReward);
    m_ContinueTween.Kill();
    m_GoldCount.Kill();
    NuvPopupBase::OnDestroy();
}

// Remembers in m_InputOff whether this screen took the input, so switching on does nothing unless
// it did. ShowButtons, ClosePopup and OnDestroy can therefore each call SetInput(true) without
// knowing who came first.
void GameLevelEndPopup::SetInput(bool pEnabled) {
    if (!pEnabled) {
        if (!m_EventSystem) {
            GameManager* gm = GameManager::Instance();
            m_EventSystem =
                gm != nullptr && gm->m_EventSystem ? gm->m_EventSystem.get() : oto::EventSystem::current();
        }
        if (m_EventSystem) m_EventSystem->SetEnabled(false);
        m_InputOff = true;
        return;
    }
    if (!m_InputOff) return;
    m_InputOff = false;
    if (m_EventSystem) m_EventSystem->SetEnabled(true);
}

void GameLevelEndPopup::UpdateProgressBar(float p) {
    // The cast drops the fraction, so 79.9 reads "79%" while the fill gets 0.799 and moves
    // smoothly between whole percents.
    const int shown = std::clamp(static_cast<int>(p), 0, 100);
    if (oto::Text* text = ProgressText.get()) text->SetText(std::to_string(shown) + "%");
    if (oto::Image* image = ProgressImage.get()) image->SetFillAmount(p / 100.0f);
}

void GameLevelEndPopup::ShowGold(int pValue) {
    if (oto::Text* text = GoldText.get()) text->SetText(std::to_string(pValue));
}

void GameLevelEndPopup::CountGold(int pFrom, int pTo, float pTime) {
    // Ends a count that is still running, so two tweens never write GoldText in turn.
    m_GoldCount.Kill();
    const oto::Handle<GameLevelEndPopup> self(this);
    m_GoldCount =
        oto::TweenManager::Value(static_cast<float>(pFrom), static_cast<float>(pTo), pTime, [self](float v) {
            if (self) self->ShowGold(static_cast<int>(std::lround(v)));
        }).SetLink(this);
}

void GameLevelEndPopup::SetVideoOffer(bool pOffer) {
    if (RvBtn) RvBtn->gameObject()->SetActive(pOffer);
    if (CompleteBtn) CompleteBtn->SetActive(!pOffer);
    if (pOffer) SubscribeVideo();
}

void GameLevelEndPopup::SubscribeVideo() {
    // The flag keeps a repeated offer from adding the listener twice, and tells OnDestroy whether
    // there is one to remove.
    if (!RvBtn || m_RvSubscribed) return;
    RvBtn->OnRewardAc.Add(this, &GameLevelEndPopup::OnRvReward);
    m_RvSubscribed = true;
}

void GameLevelEndPopup::OpenReward() {
    if (auto* bar = CoinBar()) bar->ShowAtTopLayer(kCoinBarLayer);
    Reward.Open();
    if (UnlockToolText) UnlockToolText->SetActive(false);
    if (BarTitle)
        BarTitle->SetText(
            GameLocalization::Get(Reward.IsAllCombUnlocked ? "txt_next_skin" : "txt_next_tool"));
    // Without a bar the fill image's whole parent is hidden, and the percentages and icon are left
    // alone because Reward holds none worth showing.
    if (!Reward.HasBar) {
        if (ProgressImage && ProgressImage->transform()->parent() != nullptr)
            ProgressImage->transform()->parent()->gameObject()->SetActive(false);
        return;
    }
    UpdateProgressBar(static_cast<float>(Reward.m_FromPercent));
    if (oto::Image* icon = ToolIconImage.get()) {
        if (auto sprite = oto::Sprite::Load(Reward.BarIcon)) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        } else {
            // The frame's own tool picture stays in place of a missing icon.
            oto::Debug::LogWarning("GameLevelEndPopup -> no icon " + Reward.BarIcon);
        }
    }
}

void GameLevelEndPopup::ProcessShowFinished() {
    NuvPopupBase::ProcessShowFinished();
    // The show animation may end while the coins count: closing waits for the buttons.
    if (m_Counting || m_Closing) handleBackEvent = false;
}

// With a bar the buttons come after 1 + 0.75 + 0.15 = 1.9 seconds; without one the fill is skipped
// and they come after 0.9. Input and closing stay off for the whole stretch, until ShowButtons
// gives both back.
oto::Co GameLevelEndPopup::FillAndCount() {
    m_Counting = true;
    OnFillStart();
    SetInput(false);
    handleBackEvent = false;
    if (Reward.HasBar) {
        const float to = static_cast<float>(Reward.m_ToPercent);
        auto* sound = NuvFramework::NuvSoundManager::Instance();
        Play("_Sounds/tap_loop", 0, true, gameObject());
        // The tween's callbacks hold a handle instead of a bare pointer, so a step that fires
        // after the screen has gone does nothing.
        const oto::Handle<GameLevelEndPopup> self(this);
        oto::TweenManager::Value(static_cast<float>(Reward.m_FromPercent), to, kBarFillTime,
                                 [self](float v) {
                                     if (self) self->UpdateProgressBar(v);
                                 })
            .SetLink(this)
            .OnComplete([self, sound] {
                if (!self) return;
                // The captured manager is a raw pointer, so it is used only while it is still the
                // current instance.
                if (sound != nullptr && NuvFramework::NuvSoundManager::Instance() == sound)
                    sound->StopOnTarget(self->gameObject());
                Play("_Sounds/tap_end");
            });
        co_await WaitForSeconds{kBarFillTime};
    }
    OnCountStart();
    CountGold(0, Reward.RewardGold, kCountTime);
    // Attached here and not inside CountGold, because OnRvReward counts through CountGold too and
    // would otherwise trigger OnCountEnd a second time.
    m_GoldCount.OnComplete([this] { OnCountEnd(); });
    co_await WaitForSeconds{kCountTime};
    co_await WaitForSeconds{0.15f};
    ShowButtons();
}

void GameLevelEndPopup::ShowButtons() {
    // From here on ProcessShowFinished no longer forces handleBackEvent to false, so a show
    // animation that ends later leaves closing allowed.
    m_Counting = false;
    const bool mayDecline = ScaleInButtons();
    SetInput(true);
    handleBackEvent = true;
    // The continue element is the way past a visible video button; with no video on offer
    // SetVideoOffer has already shown the plain button.
    if (mayDecline && RvBtn && RvBtn->gameObject()->activeSelf()) FadeInContinue();
}

bool GameLevelEndPopup::ScaleInButtons() {
    if (CompleteParentBtn)
        oto::DOScale(CompleteParentBtn->transform(), 1.0f, kButtonsTime).SetEase(oto::Ease::OutBack);
    return true;
}

void GameLevelEndPopup::FadeInContinue() {
    oto::CanvasGroup* group = ContinueCanvas.get();
    if (group == nullptr) return;
    const oto::Handle<oto::CanvasGroup> handle(group);
    // Touches are switched on when the fade completes, 1.5 + 0.5 = 2 seconds after this call, and
    // not while the element is still half visible.
    m_ContinueTween = oto::DOFade(group, 1.0f, kContinueFade).SetDelay(kContinueDelay).OnComplete([handle] {
        if (!handle) return;
        handle->interactable = true;
        handle->blocksRaycasts = true;
    });
}

void GameLevelEndPopup::OnRvReward(bool pReward) {
    // A repeated report stops here, so 100 coins become 300 and never 900.
    if (!pReward || m_Tripled) return;
    m_Tripled = true;
    GameData::Instance().HaveWatchedRv = true;
    const int before = Reward.RewardGold;
    // With 100 coins, before is 100 and RewardGold becomes 300. If the 100 were already paid, the
    // difference of 200 follows; otherwise PayReward below pays the full 300.
    Reward.RewardGold = Tripled(before);
    if (m_Paid) {
        // Closed while the video ran: the rest of the tripled reward follows the first payment.
        GameLevelReward::PayCoins(Reward.RewardGold - before, 0);
        return;
    }
    m_ContinueTween.Kill();
    // Ends what is left of the opening sequence, whose own coin count would otherwise restart from
    // 0 over the tripled one.
    StopCoroutine(m_ShowRoutine);
    // Saved at once; the screen closes once the count has shown the tripled coins.
    PayReward(TripleCountTime());
    CountGold(before, Reward.RewardGold, TripleCountTime());
    StartCoroutine(TripleAndClose());
}

void GameLevelEndPopup::PayReward(float pLater) {
    m_Paid = true;
    GameLevelReward::PayCoins(Reward.RewardGold, kCoinEffectDelay + pLater);
    // Settles the debt that GameLevelReward::Open recorded, and so follows the payment: the other
    // way round, a stop between the two would mark coins as paid that were not given.
    GameData::Instance().MarkLevelRewardPaid();
}

oto::Co GameLevelEndPopup::TripleAndClose() {
    co_await WaitForSeconds{TripleCountTime()};
    // ClosePopup refuses while this is false, as it still is when the video's reward arrives
    // before ShowButtons has run.
    handleBackEvent = true;
    ClosePopup();
}

void GameLevelEndPopup::ClickChildBtn(const std::string& pName) {
    if (pName == kGrayBgButton || pName == kCompleteButton) {
        ClosePopup();
        return;
    }
    NuvPopupBase::ClickChildBtn(pName);
}

// The first call that finds handleBackEvent true does the work. m_Closing has to turn away later
// calls on its own, because FinishClose raises handleBackEvent again.
void GameLevelEndPopup::ClosePopup() {
    if (!handleBackEvent || m_Closing) return;
    m_Closing = true;
    handleBackEvent = false;
    // Whatever was still to come of the show stops here: the screen goes.
    StopCoroutine(m_ShowRoutine);
    m_ContinueTween.Kill();
    SetInput(true);
    PayAndQueue();
    StartCoroutine(FinishClose());
}

void GameLevelEndPopup::PayAndQueue() {
    Play("_Sounds/zhibi" + std::to_string(oto::Random::Range(1, 3)), kCloseSoundDelay);
    // After a video the tripled coins are already paid, and just the sound, the flying coins and
    // the follow-ups remain to be done.
    if (!m_Paid) PayReward(0);
    NuvCurrencyBarControl* bar = CoinBar();
    if (GoldIconTrans && bar != nullptr && bar->IconTrans) {
        ComFlyIconTool::FlyIcon(ComFlyIconTool::Gold, Reward.RewardGold,
                                GoldIconTrans->transform()->position(),
                                bar->IconTrans->transform()->position(), kFlyDelay, kFlyTime);
    }
    // Comes after the payment, so a listener that looks at the balance finds the new coins in it.
    NuvEvents::refreshStoreItemEvent();

    // Deciding can advance the stored gift chance, so it is done once per closing and the result
    // kept for followUps().
    m_FollowUps = Reward.DecideFollowUps();
    GameData& data = GameData::Instance();
    if (m_FollowUps.DayPop) data.CuraDayPop = m_FollowUps.DayPop;
    if (m_FollowUps.Popup) {
        if (GameManager* gm = GameManager::Instance()) {
            gm->AddPop(*m_FollowUps.Popup);
        } else {
            oto::Debug::LogWarning("GameLevelEndPopup -> no game manager to queue " +
                                   m_FollowUps.Popup->Prefab);
        }
    }
}

oto::Co GameLevelEndPopup::FinishClose() {
    // Raises the flag that ClosePopup lowered, so the base class takes over with closing allowed.
    handleBackEvent = true;
    NuvPopupBase::ClosePopup();
    co_return;
}
