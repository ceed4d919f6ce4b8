/*
 * Offers a skin in exchange for a video and, once it is watched, opens the gift box onto that
 * skin. ProcessStart picks the gift into PopQue and listens to the video button; OnRvReward
 * unlocks the skin and starts OpenBox, which replaces the offer with the model or an icon. Closing
 * depends on handleBackEvent, which UpdateClosable derives from m_MayClose, m_VideoPlaying and
 * m_Closing, so a change to either of the first two is followed by a call to it.
 */
#include "src/screens/GameRvGiftPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Sprite.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/ui/NuvSoundManager.h"

using oto::WaitForSeconds;

namespace {

void PlayJingle() {
    if (auto* sound = NuvFramework::NuvSoundManager::Instance())
        sound->PlaySound(GameRvGiftPopup::kJingle, SoundLayer::Main, false, nullptr, 0.5f);
}

void SendAction(const std::string& pAction) {
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance())
        analysis->SendEventByDic("Gift_popup_action", {{"Action", pAction}});
}

void SetTouchable(oto::CanvasGroup* pGroup, bool pOn) {
    if (pGroup == nullptr) return;
    pGroup->interactable = pOn;
    pGroup->blocksRaycasts = pOn;
}

}  // namespace

void GameRvGiftPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("RvBtn", RvBtn)("ContinueUi", ContinueUi)("ContinueUi2", ContinueUi2)("IconImage", IconImage);
    r("ImageLight", ImageLight)("ModelImage", ModelImage)("RewardNameText", RewardNameText)("OfferUi",
                                                                                            OfferUi);
    r("ModelGlow", ModelGlow);
    r("ModelEulr", ModelEulr);
}

void GameRvGiftPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    // ContinueUi2 starts at full alpha and zero scale because OpenBox brings it in by scaling,
    // while ContinueUi starts transparent because it fades in. Neither takes touches until its
    // animation has ended.
    if (oto::CanvasGroup* go = ContinueUi2.get()) {
        go->SetAlpha(1);
        SetTouchable(go, false);
        go->transform()->SetLocalScale({0, 0, 0});
    }
    if (oto::CanvasGroup* go = ContinueUi.get()) {
        go->SetAlpha(0);
        SetTouchable(go, false);
    }
    if (ModelImage) ModelImage->gameObject()->SetActive(false);
    if (RewardNameText) RewardNameText->gameObject()->SetActive(false);
    if (ModelGlow) ModelGlow->SetActive(false);
    if (RvBtn) {
        RvBtn->OnRewardAc.Add(this, &GameRvGiftPopup::OnRvReward);
        RvBtn->OnRvClickAc.Add(this, &GameRvGiftPopup::OnVideoClick);
        m_Subscribed = true;
    }

    GameData& data = GameData::Instance();
    // The gift is spent as soon as it is offered, watched or not.
    data.SetRvGiftProgress(0);
    const int level = data.GameCurLevel();
    if (std::optional<GameData::NuvPopQue> skin = data.GetCurUnlockSkin(level)) {
        PopQue = *skin;
        m_HasGift = true;
    } else {
        PopQue.reset();
    }
    // With every skin owned the popup stays up without its offer and sends no show event; it can
    // still be closed once ProcessShowFinished allows it.
    if (!m_HasGift) {
        oto::Debug::Log("GameRvGiftPopup -> no skin left to give");
        if (RvBtn) RvBtn->gameObject()->SetActive(false);
        if (OfferUi) OfferUi->SetActive(false);
        return;
    }
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
        analysis->SendEventByDic("Gift_popup_show",
                                 {{"Position", std::to_string(level)},
                                  {"Gift", PopQue->Info + "_" + std::to_string(PopQue->Index)}});
    }
}

void GameRvGiftPopup::OnDestroy() {
    if (m_Subscribed && RvBtn) {
        RvBtn->OnRewardAc.Remove(this, &GameRvGiftPopup::OnRvReward);
        RvBtn->OnRvClickAc.Remove(this, &GameRvGiftPopup::OnVideoClick);
    }
    m_ContinueTween.Kill();
    // Needed when the popup goes while OpenBox is waiting for the box to shrink, since the
    // coroutine then never reaches its own Unlock.
    m_EventSys.Unlock();
    RenderCamera.Destroy();
    NuvPopupBase::OnDestroy();
}

// Computes the flag from all its causes instead of switching it directly. A video that ends before
// the continue element has appeared thus does not allow closing early, because m_MayClose is still
// false.
void GameRvGiftPopup::UpdateClosable() {
    handleBackEvent = m_MayClose && !m_VideoPlaying && !m_Closing;
}

void GameRvGiftPopup::ProcessShowFinished() {
    NuvPopupBase::ProcessShowFinished();
    // Replaces whatever the base call left in handleBackEvent, so the end of the show animation
    // alone does not make the popup closable.
    UpdateClosable();
    PlayJingle();
    oto::CanvasGroup* group = ContinueUi.get();
    // Without this element there is no fade whose end could allow closing, so closing is allowed
    // at once.
    if (group == nullptr) {
        m_MayClose = true;
        UpdateClosable();
        return;
    }
    const oto::Handle<GameRvGiftPopup> self(this);
    m_ContinueTween =
        oto::DOFade(group, 1.0f, kContinueFade).SetDelay(kContinueDelay).SetLink(this).OnComplete([self] {
            if (!self) return;
            SetTouchable(self->ContinueUi.get(), true);
            self->m_MayClose = true;
            self->UpdateClosable();
        });
}

void GameRvGiftPopup::ClickChildBtn(const std::string& pName) {
    if (pName == kCloseButton) {
        // ClosePopup makes the same check, but it is needed here first so that a refused press is
        // not reported as "Close".
        if (!handleBackEvent) return;
        SendAction("Close");
        ClosePopup();
    } else if (pName == kRvButton) {
        SendAction("Get_gift");
    } else if (pName == kContinueButton) {
        ClosePopup();
    }
    NuvPopupBase::ClickChildBtn(pName);
}

void GameRvGiftPopup::OnVideoClick(bool pReady) {
    if (!pReady || m_Opened) return;
    // Holds the popup open until OnRvReward reports back, so it is still there to hand over the
    // gift.
    m_VideoPlaying = true;
    UpdateClosable();
}

void GameRvGiftPopup::OnRvReward(bool pReward) {
    // Cleared whatever the outcome, so a video that brings no reward does not leave the popup
    // stuck open.
    m_VideoPlaying = false;
    UpdateClosable();
    if (!pReward || m_Opened || !m_HasGift || !PopQue) return;
    m_Opened = true;
    GameData& data = GameData::Instance();
    data.HaveWatchedRv = true;
    NuvFramework::NuvPopQue cabinet(GameUnlockPopup::kPopupPath, GameUnlockPopup::kUnlockOrder);
    cabinet.Info = PopQue->Info;
    cabinet.Index = PopQue->Index;
    data.CurUnlockSkin = cabinet;
    // Unlocks the skin before the box animation starts, so a popup taken away halfway through has
    // already given its gift.
    data.UnlockCombSkin(PopQue->Info, PopQue->Index);
    // Names the level just finished: with current level 8 the text is "Lv_7_Get_Gift".
    GameUnlockPopup::FromPlace = "Lv_" + std::to_string(data.GameCurLevel() - 1) + "_Get_Gift";
    StartCoroutine(OpenBox());
}

oto::Co GameRvGiftPopup::OpenBox() {
    // A fade still pending would otherwise complete during the opening and set m_MayClose before
    // the gift is shown.
    m_ContinueTween.Kill();
    m_EventSys.Lock();
    if (IconImage)
        oto::DOScale(IconImage->transform(), 0.0f, kBoxShrinkTime).SetEase(oto::Ease::InBack).SetLink(this);
    if (ImageLight)
        oto::DOScale(ImageLight->transform(), 0.0f, kBoxShrinkTime).SetEase(oto::Ease::InBack).SetLink(this);
    // Lasts as long as the two shrink tweens, so the offer is hidden and the icon's picture
    // swapped while the box has no size.
    co_await WaitForSeconds{kBoxShrinkTime};

    PlayJingle();
    oto::Debug::Log("展示礼物盒 " + PopQue->Info + " " + std::to_string(PopQue->Index));
    if (OfferUi) OfferUi->SetActive(false);
    const bool shown = RenderCamera.Create(PopQue->Info, PopQue->Index, ModelEulr, ModelImage.get());
    // The icon was shrunk to zero above and stays so when the model is shown. Otherwise it grows
    // back with the skin's picture, or with its old one if the sprite fails to load.
    if (!shown && IconImage) {
        // Without the 3D model the box opens onto the new skin's big icon.
        const std::string icon = GameData::Instance().GetCombIcon(
            GameUnlockToolStage::ShownComb(PopQue->Info), true, PopQue->Index);
        if (auto sprite = oto::Sprite::Load(icon)) {
            IconImage->SetSprite(sprite);
            IconImage->SetNativeSize();
        }
        oto::DOScale(IconImage->transform(), 1.0f, kBoxShrinkTime).SetEase(oto::Ease::OutBack).SetLink(this);
    }
    if (oto::GameObject* glow = ModelGlow.get()) {
        glow->SetActive(true);
        glow->transform()->SetLocalScale({0, 0, 0});
        oto::DOScale(glow->transform(), 1.0f, 0.35f).SetEase(oto::Ease::OutBack).SetLink(this);
    }
    if (RewardNameText) {
        RewardNameText->SetText(
            GameLocalization::Get("tool_name_" + GameUnlockToolStage::ShownComb(PopQue->Info)));
        RewardNameText->gameObject()->SetActive(true);
    }
    // Input and closing return here, but ContinueUi2 takes touches only when its tween ends, 0.25
    // + 0.35 = 0.6 seconds later.
    m_EventSys.Unlock();
    m_MayClose = true;
    UpdateClosable();
    if (ContinueUi) ContinueUi->gameObject()->SetActive(false);
    if (RvBtn) RvBtn->gameObject()->SetActive(false);
    if (oto::CanvasGroup* go = ContinueUi2.get()) {
        // SetTouchable accepts null, so the callback does no harm if the element has gone by then.
        const oto::Handle<oto::CanvasGroup> handle(go);
        oto::DOScale(go->transform(), 1.0f, 0.35f)
            .SetDelay(0.25f)
            .SetEase(oto::Ease::OutBack)
            .SetLink(this)
            .OnComplete([handle] { SetTouchable(handle.get(), true); });
    }
}

void GameRvGiftPopup::ClosePopup() {
    if (!handleBackEvent || m_Closing) return;
    // Set without calling UpdateClosable, so handleBackEvent is still true when the base class
    // closes the popup.
    m_Closing = true;
    NuvPopupBase::ClosePopup();
}

void GameRvGiftPopup::CleanAssets() {
    // OnDestroy makes the same call, so RenderCamera.Destroy has to tolerate being repeated.
    RenderCamera.Destroy();
}
