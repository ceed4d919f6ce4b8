/*
 * Runs the popup at the end of a day, which offers the next certificate together with coins, or
 * the coins alone once every certificate is earned. ProcessStart fills the screen and sets
 * m_AllEarned, which picks the path: the coin machine starts when the popup has finished opening,
 * while the certificate path waits for the claim button. Both lead to FadeInContinue, which lets
 * the player close after a delay. A rewarded video cuts this short, as PayReward pays and starts
 * the closing itself. UpdateClosable turns the shared flags into handleBackEvent, which ClosePopup
 * obeys.
 */
#include "src/screens/GameBigLevelRewardPopup.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameLocalization.h"
#include "src/data/NuvKeys.h"
#include "src/frame/NuvEvents.h"
#include "src/hud/ComFlyIconTool.h"
#include "src/screens/GameCertificateLook.h"
#include "src/screens/GameLevelReward.h"
#include "src/ui/NuvCurrencyBarControl.h"
#include "src/ui/NuvSoundManager.h"

using oto::WaitForSeconds;

namespace {

NuvCurrencyBarControl* CoinBar() {
    return NuvCurrencyBarControl::GetCurrencyBar(std::string(NuvKeys::GoldKey));
}

void Play(const std::string& pPath, float pDelay = 0) {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance())
        sound->PlaySound(pPath, SoundLayer::Main, false, nullptr, 1.0f, pDelay);
}

void SetActive(oto::GameObject* pObject, bool pActive) {
    if (pObject != nullptr) pObject->SetActive(pActive);
}

// The parent of an element (the coin counter's plate around its text).
oto::GameObject* ParentOf(oto::Component* pChild) {
    if (pChild == nullptr || pChild->transform()->parent() == nullptr) return nullptr;
    return pChild->transform()->parent()->gameObject();
}

void SendAction(const std::string& pAction) {
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance())
        analysis->SendEventByDic("Complete_day_popup_action", {{"Action", pAction}});
}

// Both switches change together, so a hidden group neither reacts to touches nor covers what lies
// behind it.
void SetTouchable(oto::CanvasGroup* pGroup, bool pOn) {
    if (pGroup == nullptr) return;
    pGroup->interactable = pOn;
    pGroup->blocksRaycasts = pOn;
}

}  // namespace

// Each string is the key its member is read by, so odd spellings such as "CertUpgradeArraw" must
// match the stored layout.
void GameBigLevelRewardPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("MoneyRvBtn", MoneyRvBtn)("UpgradeRvBtn", UpgradeRvBtn)("ContinueUi", ContinueUi);
    r("LevelTitleText", LevelTitleText)("SubTitleText", SubTitleText);
    r("CertUiParent", CertUiParent)("CertClaimBtn", CertClaimBtn)("CertBgImage1", CertBgImage1);
    r("CertBgImage2", CertBgImage2)("CertBgImage3", CertBgImage3)("CertUpgradeArraw", CertUpgradeArraw);
    r("GainRewardMachine", GainRewardMachine)("GainRewardText", GainRewardText);
    r("GainRewardText1", GainRewardText1)("GainRewardText2", GainRewardText2);
}

void GameBigLevelRewardPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    GameData& data = GameData::Instance();
    // The popup is about the level before the current one: when GameCurLevel() gives 11, CurLevel
    // is 10.
    CurLevel = data.GameCurLevel() - 1;
    m_CurLevel = data.GetGldByLevel(CurLevel);
    // The level's own data names the day; only without that data is the day looked up from the
    // level number.
    const int day = m_CurLevel ? m_CurLevel->Group : data.GetDayOfLevel(CurLevel);

    // The upgrade button, the gold certificate (CertBgImage3) and the arrow stay hidden until
    // ProcessClaim shows them.
    if (UpgradeRvBtn) UpgradeRvBtn->gameObject()->SetActive(false);
    SetActive(CertBgImage2.get(), false);
    SetActive(CertBgImage3.get(), false);
    SetActive(CertUpgradeArraw.get(), false);
    const int next = data.CurDoctorLevel() + 1;
    m_CurCertData = data.GetDortorDataByLv(next);
    // Despite its name this is not one level further: both lookups use the same level, and this
    // one is marked as the gold version shown after the claim.
    m_NextCertData = data.GetDortorDataByLv(next);
    m_NextCertData->IsGold = true;

    // next lies one above the level held, so holding the highest level leaves nothing to earn. If
    // the highest were 10, holding 10 makes next 11, while holding 9 makes it 10 and still offers
    // a certificate.
    m_AllEarned = next > GameData::MaxDoctorLevel;
    if (m_AllEarned) {
        SetActive(CertBgImage1 ? CertBgImage1->gameObject() : nullptr, false);
        SetActive(CertClaimBtn.get(), false);
        SetActive(CertUiParent.get(), false);
        SetActive(GainRewardMachine.get(), true);
        SetActive(ParentOf(GainRewardText.get()), true);
        if (LevelTitleText) LevelTitleText->SetText(GameLocalization::Format("txt_biglevel_day", day));
        if (SubTitleText) SubTitleText->SetText(GameLocalization::Get("txt_result_getlevelreward"));
        if (MoneyRvBtn) MoneyRvBtn->gameObject()->SetActive(true);
    } else {
        SetActive(CertBgImage1 ? CertBgImage1->gameObject() : nullptr, true);
        SetActive(CertClaimBtn.get(), true);
        SetActive(CertUiParent.get(), true);
        SetActive(GainRewardMachine.get(), false);
        SetActive(ParentOf(GainRewardText.get()), false);
        if (LevelTitleText) LevelTitleText->SetText(GameLocalization::Get("txt_biglevel_title"));
        if (SubTitleText) {
            SubTitleText->SetText(GameLocalization::Format("txt_biglevel_subtitle",
                                                           GameLocalization::Get(m_CurCertData->Title())));
        }
        if (MoneyRvBtn) MoneyRvBtn->gameObject()->SetActive(false);
        if (UpgradeRvBtn) {
            UpgradeRvBtn->RvKey = kUpgradeRvKey;
            UpgradeRvBtn->AnalysisKey = kUpgradeRvKey;
        }
        if (oto::Image* cert = CertBgImage1.get()) {
            GameCertificateLook::Show(*m_CurCertData, cert, cert->GetComponentInChildren<oto::Text>(true));
            // The certificate grows from nothing with a slight overshoot. A quick claim can come
            // before this ends, so ProcessClaim stops it first.
            cert->transform()->SetLocalScale({0, 0, 0});
            oto::DOScale(cert->transform(), 1.0f, kCertGrowTime).SetEase(oto::Ease::OutBack).SetLink(this);
        }
    }

    // A request may name its reward (the development shortcut); a day pays what its levels paid.
    RewardCoinAmount = PopQue && PopQue->Index > 0 ? PopQue->Index : data.GetDayReward(CurLevel);
    // This counter starts at zero and is run up by CountReward, while the other two texts show the
    // full amount at once: for a reward of 50, "+0" here and "+50" there.
    if (GainRewardText) GainRewardText->SetText("+0");
    const std::string amount = "+" + std::to_string(RewardCoinAmount);
    if (GainRewardText1) GainRewardText1->SetText(amount);
    if (GainRewardText2) GainRewardText2->SetText(amount);
    // The continue element stays invisible and untouchable until FadeInContinue has run its
    // course.
    if (oto::CanvasGroup* group = ContinueUi.get()) {
        group->SetAlpha(0);
        SetTouchable(group, false);
    }

    Subscribe(true);
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
        analysis->SendEventByDic("Complete_day" + std::to_string(day) + "_popup",
                                 {{"Money", std::to_string(RewardCoinAmount)}});
    }
}

// Adds or removes all video handlers together. The flag makes a repeated call do nothing, so no
// handler is registered twice, and OnDestroy may call this even if ProcessStart never ran.
void GameBigLevelRewardPopup::Subscribe(bool pOn) {
    if (pOn == m_Subscribed) return;
    m_Subscribed = pOn;
    // Both buttons share the click handler, but each has its own reward handler, since the two
    // videos pay in different ways.
    for (NuvAds::NuvAdsBtnRv* button : {MoneyRvBtn.get(), UpgradeRvBtn.get()}) {
        if (button == nullptr) continue;
        if (pOn) {
            button->OnRvClickAc.Add(this, &GameBigLevelRewardPopup::OnVideoClick);
        } else {
            button->OnRvClickAc.Remove(this, &GameBigLevelRewardPopup::OnVideoClick);
        }
    }
    if (MoneyRvBtn) {
        if (pOn) {
            MoneyRvBtn->OnRewardAc.Add(this, &GameBigLevelRewardPopup::OnMoneyRvReward);
        } else {
            MoneyRvBtn->OnRewardAc.Remove(this, &GameBigLevelRewardPopup::OnMoneyRvReward);
        }
    }
    if (UpgradeRvBtn) {
        if (pOn) {
            UpgradeRvBtn->OnRewardAc.Add(this, &GameBigLevelRewardPopup::OnUpgradeRvReward);
        } else {
            UpgradeRvBtn->OnRewardAc.Remove(this, &GameBigLevelRewardPopup::OnUpgradeRvReward);
        }
    }
}

// Takes the handlers off the buttons and stops the stored tweens before the base class cleans up,
// so neither calls back into a popup that is going away. The coin bar is lowered here too, for a
// popup that is destroyed without passing through ClosePopup.
void GameBigLevelRewardPopup::OnDestroy() {
    Subscribe(false);
    m_ContinueTween.Kill();
    m_CountTween.Kill();
    m_Input.Unlock();
    if (auto* bar = CoinBar()) bar->HideAtLowLayer();
    NuvPopupBase::OnDestroy();
}

void GameBigLevelRewardPopup::ProcessShowFinished() {
    NuvPopupBase::ProcessShowFinished();
    UpdateClosable();
    // The coins start counting only once the popup is fully open. On the certificate path nothing
    // runs until the claim.
    if (m_AllEarned) RunCoinMachine();
}

// Closing needs three things: it has been allowed, no video is running and the popup is not
// closing already. The result is stored, not worked out on reading, so a change to m_MayClose or
// m_VideoPlaying must be followed by this call.
void GameBigLevelRewardPopup::UpdateClosable() {
    handleBackEvent = m_MayClose && !m_VideoPlaying && !m_Closing;
}

void GameBigLevelRewardPopup::CountReward() {
    // A count still running would write to the same text, so it is stopped first.
    m_CountTween.Kill();
    // The tween holds a handle to the text, so its steps do nothing once the text is gone. Values
    // are rounded to whole coins: 12.6 shows as "+13".
    const oto::Handle<oto::Text> text = GainRewardText;
    m_CountTween =
        oto::TweenManager::Value(0.0f, static_cast<float>(RewardCoinAmount), kCountTime, [text](float v) {
            if (text) text->SetText("+" + std::to_string(std::lround(v)));
        }).SetLink(this);
}

void GameBigLevelRewardPopup::FadeInContinue() {
    // A video that paid already closes the screen: the continue element stays away.
    if (m_Paid) return;
    oto::CanvasGroup* group = ContinueUi.get();
    const oto::Handle<GameBigLevelRewardPopup> self(this);
    // Runs when the fade is complete, on either branch below. Touches and closing are allowed
    // together, so the player cannot leave through a half-visible element.
    const auto allow = [self] {
        if (!self) return;
        SetTouchable(self->ContinueUi.get(), true);
        self->m_MayClose = true;
        self->UpdateClosable();
    };
    // Without a continue element, an empty tween of the same total length takes the place of delay
    // and fade, so the popup still becomes closable at the same moment.
    if (group == nullptr) {
        m_ContinueTween = oto::TweenManager::Value(0.0f, 1.0f, kContinueDelay + kContinueFade, [](float) {})
                              .SetLink(this)
                              .OnComplete(allow);
        return;
    }
    m_ContinueTween =
        oto::DOFade(group, 1.0f, kContinueFade).SetDelay(kContinueDelay).SetLink(this).OnComplete(allow);
}

void GameBigLevelRewardPopup::RunCoinMachine() {
    Play("_Sounds/money");
    CountReward();
    FadeInContinue();
    if (auto* bar = CoinBar()) bar->ShowAtTopLayer(kCoinBarLayer);
}

void GameBigLevelRewardPopup::ClickChildBtn(const std::string& pName) {
    NuvPopupBase::ClickChildBtn(pName);
    if (pName == kGrayButton) {
        // Checked before the report, so a tap during the count or a video is not sent as "Close".
        if (!handleBackEvent) return;
        SendAction("Close");
        ClosePopup();
    } else if (pName == kClaimButton) {
        // One claim per popup. The flag is set before the coroutine starts, so a second tap cannot
        // raise the certificate level again; with every certificate earned there is nothing to
        // claim.
        if (m_Claimed || m_AllEarned) return;
        m_Claimed = true;
        StartCoroutine(ProcessClaim());
    }
}

oto::Co GameBigLevelRewardPopup::ProcessClaim() {
    SetActive(CertClaimBtn.get(), false);
    if (auto* bar = CoinBar()) bar->ShowAtTopLayer(kCoinBarLayer);
    SetActive(ParentOf(GainRewardText.get()), true);
    CountReward();

    GameData& data = GameData::Instance();
    // The game manager pops the new certificate on the interface once the screens are done.
    const int level = data.ClaimCertificate();
    oto::Debug::Log("XXX 升级证书为 " + std::to_string(level) + " / " +
                    std::to_string(GameData::MaxDoctorLevel));

    SetActive(CertBgImage3.get(), true);
    SetActive(CertUpgradeArraw.get(), true);
    if (UpgradeRvBtn) UpgradeRvBtn->gameObject()->SetActive(true);
    oto::Transform* arrow = CertUpgradeArraw ? CertUpgradeArraw->transform() : nullptr;
    oto::Transform* gold = CertBgImage3 ? CertBgImage3->transform() : nullptr;
    // Arrow and gold certificate are already active but have no size, so they stay unseen until
    // their turn to grow.
    if (arrow != nullptr) arrow->SetLocalScale({0, 0, 0});
    if (gold != nullptr) {
        gold->SetLocalScale({0, 0, 0});
        // The first child is taken as the certificate's paper; without children, Show gets a null
        // image.
        oto::Image* paper =
            gold->childCount() > 0 ? gold->GetChild(0)->gameObject()->GetComponent<oto::Image>() : nullptr;
        GameCertificateLook::Show(*m_NextCertData, paper,
                                  CertBgImage3->GetComponentInChildren<oto::Text>(true));
    }
    if (oto::Image* cert = CertBgImage1.get()) {
        oto::Transform* t = cert->transform();
        // Ends the growth begun in ProcessStart, which would otherwise compete with the new scale
        // tween.
        oto::DOKill(t);
        oto::DOLocalMove(t, kClaimedCertPosition, kClaimMoveTime).SetLink(this);
        oto::DOScale(t, kClaimedCertScale, kClaimMoveTime).SetLink(this);
        oto::DOLocalRotate(t, {0, 0, kClaimedCertAngle}, kClaimMoveTime).SetLink(this);
    }
    co_await WaitForSeconds{0.2f};

    if (arrow != nullptr) {
        oto::DOScale(arrow, 1.0f, kClaimMoveTime)
            .SetEase(oto::Ease::OutBack)
            .SetLink(this)
            .OnComplete([arrow, this] {
                // An endless pulse between 1 and 1.1. It starts only when the growth is complete,
                // so the two tweens never drive the scale at once, and the link ends it with the
                // popup.
                oto::DOScale(arrow, 1.1f, 0.6f).SetLoops(-1, oto::LoopType::Yoyo).SetLink(this);
            });
    }
    co_await WaitForSeconds{0.2f};

    if (gold != nullptr) {
        // The resting height is kept from before any floating. The certificate then drifts from y
        // to y + 10 and back, 1.5 seconds for a full round.
        const float y = gold->localPosition().y;
        oto::DOScale(gold, kGoldCertScale, kClaimMoveTime)
            .SetEase(oto::Ease::OutBack)
            .SetLink(this)
            .OnComplete([gold, y, this] {
                oto::DOLocalMoveY(gold, y + 10, 0.75f)
                    .SetEase(oto::Ease::InOutQuad)
                    .SetLoops(-1, oto::LoopType::Yoyo)
                    .SetLink(this);
            });
    }
    co_await WaitForSeconds{0.4f};

    FadeInContinue();
    co_await WaitForSeconds{1.0f};
}

// A click with no video ready must not block closing, as no reward call might follow to release
// it. After a payment the flag must stay off too, or the closing begun by PayReward would be
// refused.
void GameBigLevelRewardPopup::OnVideoClick(bool pReady) {
    if (!pReady || m_Paid) return;
    m_VideoPlaying = true;
    UpdateClosable();
}

void GameBigLevelRewardPopup::OnMoneyRvReward(bool pReward) {
    SendAction("Get_gift");
    // Cleared whether or not the video paid, so a player who broke it off can close the popup
    // again.
    m_VideoPlaying = false;
    UpdateClosable();
    // m_Paid is shared by both video buttons, so one popup pays only once.
    if (!pReward || m_Paid) return;
    if (MoneyRvBtn) MoneyRvBtn->gameObject()->SetActive(false);
    PayReward(MoneyRvBtn ? MoneyRvBtn->gameObject() : nullptr, "_Sounds/money", 0);
}

void GameBigLevelRewardPopup::OnUpgradeRvReward(bool pReward) {
    m_VideoPlaying = false;
    UpdateClosable();
    if (!pReward || m_Paid) return;
    GameData& data = GameData::Instance();
    // The button appears only after ProcessClaim has called ClaimCertificate, so this marks the
    // level held after the claim as gold.
    data.AddGoldCert(data.CurDoctorLevel());
    if (UpgradeRvBtn) UpgradeRvBtn->gameObject()->SetActive(false);
    // The coins fly from the counter, as the button was just hidden. The upper bound is excluded,
    // so the sound is zhibi1 or zhibi2.
    PayReward(GainRewardText ? GainRewardText->gameObject() : nullptr,
              "_Sounds/zhibi" + std::to_string(oto::Random::Range(1, 3)), 0.25f);
}

// The common end of both videos: it withdraws the continue element, pays, shows the coins flying
// and starts the closing. m_Paid is set first because FadeInContinue and the video handlers check
// it; a claim sequence still running then no longer brings the continue element back.
void GameBigLevelRewardPopup::PayReward(oto::GameObject* pFrom, const std::string& pSound,
                                        float pSoundDelay) {
    m_Paid = true;
    GameData::Instance().HaveWatchedRv = true;
    m_Input.Lock();
    // Left running, the fade would bring back the element hidden below, and its completion would
    // make it touchable again.
    m_ContinueTween.Kill();
    if (oto::CanvasGroup* group = ContinueUi.get()) {
        group->SetAlpha(0);
        SetTouchable(group, false);
    }
    m_Input.Unlock();
    // The stopped tween can no longer allow closing, so it is allowed here; otherwise ClosePopup
    // would refuse the call at the end of CloseAfterPayment.
    m_MayClose = true;
    UpdateClosable();

    Play(pSound, pSoundDelay);
    GameLevelReward::PayCoins(RewardCoinAmount, kCoinEffectDelay);
    NuvCurrencyBarControl* bar = CoinBar();
    // The flight is only for show. The payment is already made above, so without a start object or
    // a coin bar just the picture is missing.
    if (pFrom != nullptr && bar != nullptr && bar->IconTrans) {
        ComFlyIconTool::FlyIcon(ComFlyIconTool::Gold, RewardCoinAmount, pFrom->transform()->position(),
                                bar->IconTrans->transform()->position(), 0, kFlyTime);
    }
    NuvEvents::refreshStoreItemEvent();
    StartCoroutine(CloseAfterPayment());
}

// Holds the popup open for one frame plus kCloseWait after the payment. If the player closes it in
// the meantime, m_Closing makes the late call do nothing.
oto::Co GameBigLevelRewardPopup::CloseAfterPayment() {
    co_await oto::NextFrame{};
    co_await WaitForSeconds{kCloseWait};
    ClosePopup();
}

void GameBigLevelRewardPopup::ClosePopup() {
    // Both the player and CloseAfterPayment can ask for this. The first permitted call sets
    // m_Closing, and later ones return before reaching the base class again.
    if (!handleBackEvent || m_Closing) return;
    m_Closing = true;
    if (auto* bar = CoinBar()) bar->HideAtLowLayer();
    NuvPopupBase::ClosePopup();
}
