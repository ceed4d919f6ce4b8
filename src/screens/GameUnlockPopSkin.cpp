/*
 * Builds one skin entry of the tool cabinet and carries it through choosing and unlocking. Create
 * makes the object and hands it to Init, which binds it to a type and index and draws the state
 * held in GameData. A tap goes through SelectSkin, which writes GameData and then raises
 * SelectToolSkinAc, and the entries redraw their marks from that event. A rewarded video goes from
 * OnVideoClick to OnRvReward to UnlockByVideo, which ends in ShowUnlockEffect. The cabinet runs
 * that same effect for a skin handed over in CurUnlockSkin.
 */
#include "src/screens/GameUnlockPopSkin.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/frame/GameEvents.h"
#include "src/hud/HudTemplate.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/screens/GameUnlockToolPopup.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvSoundManager.h"

using oto::WaitForSeconds;

void GameUnlockPopSkin::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("SelectUi", SelectUi)("LockedUi", LockedUi)("IconImage", IconImage)("StarImage", StarImage);
    r("StarSprites", StarSprites)("RvBtn", RvBtn)("StateText", StateText);
    // The curve is fetched as raw JSON because ScaleCurve does its own parsing. A null value
    // leaves the curve as it was, and a bad one is only logged; ShowUnlockEffect leaves out the
    // pulses when the curve is empty.
    nlohmann::json curve;
    r("ScaleCurve", curve);
    if (!curve.is_null()) {
        std::string problem;
        if (!ScaleCurve.Read(curve, problem))
            oto::Debug::LogWarning("GameUnlockPopSkin -> ScaleCurve: " + problem);
    }
}

GameUnlockPopSkin* GameUnlockPopSkin::Create(const std::string& pType, int pIndex, oto::Transform* pParent) {
    auto* skin = hud::CreateFromTemplate<GameUnlockPopSkin>(kPrefab, pParent, "道具柜皮肤");
    if (skin != nullptr) skin->Init(pType, pIndex);
    return skin;
}

void GameUnlockPopSkin::Init(const std::string& pType, int pIndex) {
    SelfType = pType;
    SkinIndex = pIndex;
    const std::string id = pType + "_" + std::to_string(pIndex);
    buttonName = kButtonPrefix + id;
    gameObject()->SetName(buttonName);
    GameData& data = GameData::Instance();

    // Skin indices start at 1 and sprites at 0, so skin 2 takes StarSprites[1]. An index of 0
    // wraps to a huge unsigned value and fails the size check.
    const auto star = static_cast<std::size_t>(pIndex - 1);
    if (StarImage && star < StarSprites.size() && StarSprites[star]) {
        StarImage->SetSprite(StarSprites[star]);
        StarImage->SetNativeSize();
    }
    if (!hud::ShowSprite(IconImage.get(), data.GetCombIcon(pType, true, pIndex)))
        hud::ShowSprite(IconImage.get(), GameUnlockPopItem::kNoIcon);

    IsLocked = !data.IsSkinUnlocked(pType, pIndex);
    // True when this skin is the one waiting for its unlock animation. GameData may already count
    // it as unlocked, yet the veil must still be up so that ShowUnlockEffect has something to
    // shrink.
    const bool animated =
        data.CurUnlockSkin && data.CurUnlockSkin->Info == pType && data.CurUnlockSkin->Index == pIndex;
    if (LockedUi) {
        LockedUi->SetActive(IsLocked || animated);
        LockedUi->transform()->SetLocalScale({1, 1, 1});
    }
    // Handlers are added once even if Init runs again with another type or index; ProcessDestroy
    // uses the same flag to take them off.
    if (!m_Subscribed) {
        GameEvents::SelectToolSkinAc.Add(this, &GameUnlockPopSkin::OnSelectToolSkin);
        if (RvBtn) {
            RvBtn->OnRewardAc.Add(this, &GameUnlockPopSkin::OnRvReward);
            RvBtn->OnRvClickAc.Add(this, &GameUnlockPopSkin::OnVideoClick);
        }
        m_Subscribed = true;
    }
    if (RvBtn) {
        RvBtn->RvKey = kRvKeyPrefix + id;
        RvBtn->AnalysisKey = RvBtn->RvKey;
        RvBtn->buttonName = kRvButtonPrefix + id;
        // An unlocked skin under its veil (the unlock animation) offers no video.
        RvBtn->gameObject()->SetActive(IsLocked);
    }
    // Comes after IsLocked is set, because ShowSelected reads it to decide whether the state text
    // is visible.
    ShowSelected(data.GetCurSkinByType(pType) == pIndex);
}

void GameUnlockPopSkin::ProcessDestroy() {
    if (m_Subscribed) {
        // The event is static and outlives this item, so the handler must come off here even when
        // RvBtn is already gone.
        GameEvents::SelectToolSkinAc.Remove(this, &GameUnlockPopSkin::OnSelectToolSkin);
        if (RvBtn) {
            RvBtn->OnRewardAc.Remove(this, &GameUnlockPopSkin::OnRvReward);
            RvBtn->OnRvClickAc.Remove(this, &GameUnlockPopSkin::OnVideoClick);
        }
    }
    m_Subscribed = false;
    NuvCommButtonView::ProcessDestroy();
}

void GameUnlockPopSkin::ShowSelected(bool pSelected) {
    IsSelect = pSelected;
    if (SelectUi) SelectUi->SetActive(pSelected);
    if (StateText) {
        StateText->gameObject()->SetActive(!IsLocked);
        StateText->SetText(GameLocalization::Get(pSelected ? "txt_skin_in_use" : "txt_skin_use"));
    }
}

void GameUnlockPopSkin::OnBtnClickEvent() {
    SelectSkin();
}

void GameUnlockPopSkin::SelectSkin() {
    // Returns without raising the event when nothing would change, so callers that need a redraw
    // must call ShowSelected themselves, as ShowUnlockEffect does.
    if (IsSelect || IsLocked) return;
    GameData& data = GameData::Instance();
    // GameData is written for the combination and its tools before the event is raised, so a
    // listener that reads it back finds the new choice.
    data.SetCurSkinByType(SelfType, SkinIndex);
    for (ToolType tool : data.GetToolsByComb(SelfType)) data.SetCurSkinByType(ToolTypeName(tool), SkinIndex);
    GameEvents::SelectToolSkinAc(SelfType, SkinIndex);
}

void GameUnlockPopSkin::OnSelectToolSkin(const std::string& pType, int pIndex) {
    // Within the combination the matching skin gains its mark and its siblings lose theirs; skins
    // of other combinations keep their state.
    if (pType == SelfType) ShowSelected(pIndex == SkinIndex);
}

void GameUnlockPopSkin::OnVideoClick(bool pReady) {
    if (!pReady) return;
    // Keeps the cabinet from closing until OnRvReward reports the end of the video, whatever the
    // outcome.
    if (auto* cabinet = gameObject()->GetComponentInParent<GameUnlockPopup>()) cabinet->SetVideoPlaying(true);
}

void GameUnlockPopSkin::OnRvReward(bool pReward) {
    if (auto* cabinet = gameObject()->GetComponentInParent<GameUnlockPopup>())
        cabinet->SetVideoPlaying(false);
    // The closing block is lifted before this check, so an unrewarded video frees the cabinet too.
    // m_Unlocking keeps a second reward from starting a second UnlockByVideo.
    if (!pReward || m_Unlocking || !IsLocked) return;
    m_Unlocking = true;
    GameData::Instance().HaveWatchedRv = true;
    StartCoroutine(UnlockByVideo());
}

oto::Co GameUnlockPopSkin::UnlockByVideo() {
    GameData& data = GameData::Instance();
    // The unlock is recorded before the first wait, so it stands even if the cabinet goes while
    // the announcement is up.
    data.UnlockSkin(SelfType, SkinIndex);
    oto::Handle<NuvFramework::NuvPopupBase> shown;
    if (auto* dialogs = NuvFramework::NuvDialogManager::Instance()) {
        if (auto* popup = dialogs->CreatePopup<GameUnlockToolPopup>(GameUnlockToolPopup::kPopupPath)) {
            NuvFramework::NuvPopQue que(GameUnlockToolPopup::kPopupPath, GameUnlockToolPopup::kOrder);
            que.Info = SelfType;
            que.Index = SkinIndex;
            // The popup reads PopQue and ForceNoRv in its ProcessStart, so both have to be set
            // before that runs. If no popup could be made, shown stays empty and the wait below
            // ends at once.
            popup->PopQue = que;
            popup->ForceNoRv = true;
            shown = popup;
        }
    }
    // Frame by frame: an awaited condition holding the handle is destroyed twice by GCC 12 when
    // the cabinet goes in the middle of the wait.
    while (shown) co_await oto::NextFrame{};
    // The cabinet that the announcement would lead to is this one, already open.
    if (data.CurUnlockSkin && data.CurUnlockSkin->Info == SelfType && data.CurUnlockSkin->Index == SkinIndex)
        data.CurUnlockSkin.reset();
    // Must be refreshed before the effect, since SelectSkin refuses a skin whose IsLocked is still
    // true.
    IsLocked = !data.IsSkinUnlocked(SelfType, SkinIndex);
    co_await ShowUnlockEffect();
    m_Unlocking = false;
}

oto::Co GameUnlockPopSkin::ShowUnlockEffect() {
    SelectSkin();
    // SelectSkin does nothing when the skin was already chosen, so the mark and text are redrawn
    // here from GameData in either case.
    ShowSelected(GameData::Instance().GetCurSkinByType(SelfType) == SkinIndex);
    if (LockedUi && LockedUi->activeSelf()) {
        const oto::Handle<oto::GameObject> veil = LockedUi;
        oto::DOScale(veil->transform(), 0.0f, kLockShrinkTime)
            .SetEase(oto::Ease::InBack)
            .SetLink(this)
            .OnStart([] {
                if (auto* sound = NuvFramework::NuvSoundManager::Instance())
                    sound->PlaySound("_Sounds/collect_item", SoundLayer::Main, false, nullptr, 0.6f);
            })
            .OnComplete([veil] {
                if (!veil) return;
                veil->SetActive(false);
                // The scale goes back to one after hiding, so the veil has its full size if it is
                // shown again.
                veil->transform()->SetLocalScale({1, 1, 1});
            });
    }
    // The wait of 0.35 s is slightly longer than the 0.3 s shrink, so the pulses begin once the
    // veil is gone. With three pulses of 0.5 s the effect lasts about 1.85 s.
    co_await WaitForSeconds{kPulseDelay};
    if (!IconImage || ScaleCurve.empty()) co_return;
    const oto::Handle<oto::Image> icon = IconImage;
    // Each pulse multiplies this resting scale, not the current one, so pulses do not build up:
    // with a rest of 1 and a curve peak of 1.2, all three peak at 1.2.
    const oto::Vector3 rest = icon->transform()->localScale();
    for (int i = 0; i < kPulses; ++i) {
        oto::TweenManager::Value(0.0f, 1.0f, kPulseTime,
                                 [icon, rest, this](float t) {
                                     if (icon)
                                         icon->transform()->SetLocalScale(rest * ScaleCurve.Evaluate(t));
                                 })
            .SetEase(oto::Ease::Linear)
            .SetLink(this);
        co_await WaitForSeconds{kPulseTime};
    }
    // Restores the exact resting scale, whatever value the curve ends on.
    if (icon) icon->transform()->SetLocalScale(rest);
}
