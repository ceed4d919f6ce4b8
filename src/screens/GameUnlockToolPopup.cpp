/*
 * Announces a newly unlocked combination or skin and decides whether the cabinet follows.
 * ProcessStart picks the subject from PopQue or from the level's UnlockCombo, draws it, and stores
 * a cabinet request in CurUnlockSkin. ProcessShowFinished then brings in either the take button or
 * the video offer with a delayed decline button. All exits meet in ClosePopup, which needs
 * handleBackEvent, reports the outcome and withdraws the request on a refusal.
 */
#include "src/screens/GameUnlockToolPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/hud/HudTemplate.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/ui/NuvSoundManager.h"

namespace {

void SetTouchable(oto::CanvasGroup* pGroup, bool pOn) {
    if (pGroup == nullptr) return;
    pGroup->interactable = pOn;
    pGroup->blocksRaycasts = pOn;
}

}  // namespace

void GameUnlockToolPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("IconImage", IconImage)("ContinueUi", ContinueUi)("ContinueUi2", ContinueUi2);
    r("UnlockToolText", UnlockToolText)("RvBtn", RvBtn)("ModelImage", ModelImage)("TitleText", TitleText);
    r("Use3DTexture", Use3DTexture)("SkinIndex", SkinIndex)("ModelEulr", ModelEulr);
}

oto::Transform* GameUnlockToolPopup::IconParent() const {
    return IconImage ? IconImage->transform()->parent() : nullptr;
}

void GameUnlockToolPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    // Both buttons start untouchable and hidden, each in the way its entrance needs: this one by
    // alpha for a fade, ContinueUi2 by zero scale for a pop.
    if (oto::CanvasGroup* go = ContinueUi.get()) {
        go->SetAlpha(0);
        SetTouchable(go, false);
    }
    if (oto::CanvasGroup* go = ContinueUi2.get()) {
        go->SetAlpha(1);
        SetTouchable(go, false);
        go->transform()->SetLocalScale({0, 0, 0});
    }

    GameData& data = GameData::Instance();
    // The announcement concerns the level before the current one: at level 6 it looks up the
    // UnlockCombo of level 5.
    CurLevel = data.GameCurLevel() - 1;
    // No int level can exceed this limit.
    if (ForceNoRv) m_LimitLevel = INT_MAX;
    std::string comb;
    if (PopQue && !PopQue->Info.empty()) {
        comb = PopQue->Info;
        // A request without a skin announces the combination's first.
        m_Skin = std::max(1, PopQue->Index);
    } else {
        const GameData::LevelPtr level = data.GetGldByLevel(CurLevel);
        comb = level ? level->UnlockCombo : std::string();
        m_Skin = 1;
    }
    // m_Skin counts from 1 and SkinIndex from 0, so skin 3 is stored as 2. This replaces the value
    // read by Fields, and ClosePopup adds the one back for its event name.
    SkinIndex = m_Skin - 1;

    // When 3D is off or the model cannot be created, the flat icon is shown instead.
    const bool shown3D = Use3DTexture && RenderCamera.Create(comb, m_Skin, ModelEulr, ModelImage.get());
    if (shown3D) {
        if (IconImage) IconImage->gameObject()->SetActive(false);
    } else {
        if (ModelImage) ModelImage->gameObject()->SetActive(false);
        ShowIcon(comb);
    }
    // Scaled to nothing here and popped up to full size in ProcessShowFinished.
    if (oto::Transform* parent = IconParent()) parent->SetLocalScale({0, 0, 0});

    CurComb = comb;
    // A name the table lacks is shown as the combination the view stands in with.
    if (UnlockToolText)
        UnlockToolText->SetText(GameLocalization::Get("tool_name_" + GameUnlockToolStage::ShownComb(comb)));
    if (TitleText) TitleText->SetText(GameLocalization::Get(m_Skin <= 1 ? "txt_new_tool" : "txt_new_skin"));

    NuvFramework::NuvPopQue cabinet(GameUnlockPopup::kPopupPath, GameUnlockPopup::kUnlockOrder);
    cabinet.Info = comb;
    cabinet.Index = m_Skin;
    // Stored ahead of the player's answer; ClosePopup removes it again if the offer is refused.
    data.CurUnlockSkin = cabinet;

    if (RvBtn) {
        RvBtn->OnRewardAc.Add(this, &GameUnlockToolPopup::OnRvReward);
        RvBtn->OnRvClickAc.Add(this, &GameUnlockToolPopup::OnVideoClick);
        m_Subscribed = true;
        // Hidden for now; ProcessShowFinished shows it only when the popup does not offer a free
        // take.
        RvBtn->gameObject()->SetActive(false);
    }
}

void GameUnlockToolPopup::ShowIcon(const std::string& pComb) {
    if (!IconImage) return;
    IconImage->gameObject()->SetActive(true);
    // Relies on m_Skin being set already, so ProcessStart calls this after choosing the skin.
    const std::string comb = GameUnlockToolStage::ShownComb(pComb);
    if (!hud::ShowSprite(IconImage.get(), GameData::Instance().GetCombIcon(comb, true, m_Skin)))
        hud::ShowSprite(IconImage.get(), GameUnlockPopItem::kNoIcon);
}

void GameUnlockToolPopup::OnDestroy() {
    // After ClosePopup the flag is already false, so this removes handlers only when the popup
    // goes some other way.
    if (m_Subscribed && RvBtn) {
        RvBtn->OnRewardAc.Remove(this, &GameUnlockToolPopup::OnRvReward);
        RvBtn->OnRvClickAc.Remove(this, &GameUnlockToolPopup::OnVideoClick);
    }
    m_Subscribed = false;
    RenderCamera.Destroy();
    NuvPopupBase::OnDestroy();
}

void GameUnlockToolPopup::UpdateClosable() {
    handleBackEvent = m_MayClose && !m_VideoPlaying && !m_Closing;
}

void GameUnlockToolPopup::AllowClosing(oto::CanvasGroup* pGroup) {
    // The group may be null: a layout without the button still becomes closable.
    SetTouchable(pGroup, true);
    m_MayClose = true;
    UpdateClosable();
}

void GameUnlockToolPopup::ProcessShowFinished() {
    NuvPopupBase::ProcessShowFinished();
    UpdateClosable();
    if (oto::Transform* parent = IconParent()) {
        oto::DOScale(parent, 1.0f, 0.25f)
            .SetDelay(0.1f)
            .SetEase(oto::Ease::OutBack)
            .SetLink(this)
            .OnStart([] {
                if (auto* sound = NuvFramework::NuvSoundManager::Instance())
                    sound->PlaySound(kJingle, SoundLayer::Main, false, nullptr, 0.5f);
            });
    }
    // The callbacks hold a handle and check it, since the popup may be gone when a tween
    // completes.
    const oto::Handle<GameUnlockToolPopup> self(this);
    if (offersTake()) {
        oto::CanvasGroup* take = ContinueUi2.get();
        if (take == nullptr) {
            AllowClosing(nullptr);
            return;
        }
        // The take button answers after 0.25 + 0.35 = 0.6 s, and closing is allowed from then on.
        oto::DOScale(take->transform(), 1.0f, 0.35f)
            .SetDelay(0.25f)
            .SetEase(oto::Ease::OutBack)
            .SetLink(this)
            .OnComplete([self] {
                if (self) self->AllowClosing(self->ContinueUi2.get());
            });
        return;
    }
    if (RvBtn) RvBtn->gameObject()->SetActive(true);
    oto::CanvasGroup* decline = ContinueUi.get();
    if (decline == nullptr) {
        AllowClosing(nullptr);
        return;
    }
    // Declining becomes possible only after 1.5 + 0.5 = 2 s, while the video button is already
    // showing.
    oto::DOFade(decline, 1.0f, 0.5f).SetDelay(1.5f).SetLink(this).OnComplete([self] {
        if (self) self->AllowClosing(self->ContinueUi.get());
    });
}

void GameUnlockToolPopup::ClickChildBtn(const std::string& pName) {
    NuvPopupBase::ClickChildBtn(pName);
    // A click that comes too early is turned away by ClosePopup itself through handleBackEvent.
    if (pName == kTakeButton || pName == kCloseButton) ClosePopup();
}

void GameUnlockToolPopup::OnVideoClick(bool pReady) {
    if (!pReady || RvWatched) return;
    m_VideoPlaying = true;
    UpdateClosable();
}

void GameUnlockToolPopup::OnRvReward(bool pReward) {
    // The block is lifted before the reward is checked, so an unrewarded video leaves the popup
    // usable.
    m_VideoPlaying = false;
    UpdateClosable();
    if (!pReward || RvWatched || m_Closing) return;
    RvWatched = true;
    GameData::Instance().HaveWatchedRv = true;
    // The reward may arrive before the decline button has faded in, so closing is allowed
    // explicitly; otherwise ClosePopup would return at once. RvWatched is set earlier because
    // ClosePopup reads it to choose the outcome.
    m_MayClose = true;
    UpdateClosable();
    ClosePopup();
}

void GameUnlockToolPopup::ClosePopup() {
    if (!handleBackEvent || m_Closing) return;
    m_Closing = true;
    GameData& data = GameData::Instance();
    std::string action;
    // A watched video takes precedence over a free take, and anything else counts as a refusal.
    // FromPlace is set only for the outcomes that keep the cabinet request.
    if (RvWatched) {
        GameUnlockPopup::FromPlace = "UnlockToolRv";
        action = "Rv";
    } else if (offersTake()) {
        GameUnlockPopup::FromPlace = "UnlockFirstTool";
        action = "FreeGet";
    } else {
        // Declined: the cabinet does not follow.
        data.CurUnlockSkin.reset();
        action = "Refuse";
    }
    if (!CurComb.empty()) {
        if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
            analysis->SendEventByDic("Unlock_new_tool_" + CurComb + "_skin_" + std::to_string(SkinIndex + 1),
                                     {{"Level", std::to_string(CurLevel)}, {"Action", action}});
        }
    }
    // Handlers come off before the base close, so a late video result no longer reaches this
    // popup.
    if (m_Subscribed && RvBtn) {
        RvBtn->OnRewardAc.Remove(this, &GameUnlockToolPopup::OnRvReward);
        RvBtn->OnRvClickAc.Remove(this, &GameUnlockToolPopup::OnVideoClick);
    }
    m_Subscribed = false;
    NuvPopupBase::ClosePopup();
}

void GameUnlockToolPopup::CleanAssets() {
    RenderCamera.Destroy();
}
