/*
 * Shows one combination's card and keeps its chosen state in step with the other cards through a
 * shared event. Init fills the card and subscribes; a tap on an unlocked card raises
 * SelectToolItemAc, and the card lights up or goes dark in OnSelectToolItem, as the others do. A
 * locked card raises nothing and shows its day tip instead. ShowUnlockEffect relies on Init having
 * left the badge visible for a combination that is just being unlocked.
 */
#include "src/screens/GameUnlockPopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/frame/GameEvents.h"
#include "src/hud/HudTemplate.h"
#include "src/ui/NuvSoundManager.h"

using oto::WaitForSeconds;

void GameUnlockPopItem::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("IconImage", IconImage)("SelectUi", SelectUi)("TagImage", TagImage)("NameText", NameText);
    r("TagBgSprites", TagBgSprites)("TagTextColors", TagTextColors)("LockText", LockText);
    r("LockDaycanvas", LockDaycanvas)("LockDayText", LockDayText);
}

GameUnlockPopItem* GameUnlockPopItem::Create(const std::string& pType, oto::Transform* pParent) {
    auto* item = hud::CreateFromTemplate<GameUnlockPopItem>(kPrefab, pParent, "道具柜道具");
    if (item != nullptr) item->Init(pType);
    return item;
}

// The badge has no field of its own: it is the parent of LockText, and null when that text or its
// parent is missing.
oto::GameObject* GameUnlockPopItem::LockBadge() const {
    if (!LockText || LockText->transform()->parent() == nullptr) return nullptr;
    return LockText->transform()->parent()->gameObject();
}

void GameUnlockPopItem::Init(const std::string& pType) {
    SelfType = pType;
    buttonName = kButtonPrefix + pType;
    gameObject()->SetName(buttonName);
    // Init may run again on the same item without adding a second listener.
    if (!m_Subscribed) {
        GameEvents::SelectToolItemAc.Add(this, &GameUnlockPopItem::OnSelectToolItem);
        m_Subscribed = true;
    }
    GameData& data = GameData::Instance();
    if (NameText) NameText->SetText(GameLocalization::Get("tool_name_" + pType));
    if (!hud::ShowSprite(IconImage.get(), data.GetCombIcon(pType, true, 1)))
        hud::ShowSprite(IconImage.get(), kNoIcon);

    m_IsLocked = data.IsCombLocked(pType);
    // A combination being unlocked keeps its badge although it may no longer be locked, so that
    // the animation has something to shrink. Index 1 for this type shows it; index 2, a later
    // skin, does not.
    const bool animated =
        data.CurUnlockSkin && data.CurUnlockSkin->Info == pType && data.CurUnlockSkin->Index <= 1;
    if (oto::GameObject* badge = LockBadge()) {
        badge->SetActive(m_IsLocked || animated);
        // ShowUnlockEffect shrinks the badge to 0, so a reused item needs its full size back.
        badge->transform()->SetLocalScale({1, 1, 1});
    }
    const int day = data.GetCombUnlockDay(pType);
    if (LockText) LockText->SetText(GameLocalization::Format("txt_biglevel_day", day));
    if (LockDaycanvas) {
        LockDaycanvas->SetAlpha(0);
        // Alpha 0 only hides the tip; it could still catch taps meant for the card.
        LockDaycanvas->blocksRaycasts = false;
    }
    if (LockDayText) LockDayText->SetText(GameLocalization::Format("txt_skin_unlock_day", day));
    ShowSelected(false);
}

void GameUnlockPopItem::ProcessDestroy() {
    if (m_Subscribed) GameEvents::SelectToolItemAc.Remove(this, &GameUnlockPopItem::OnSelectToolItem);
    m_Subscribed = false;
    m_LockTipTween.Kill();
    NuvCommButtonView::ProcessDestroy();
}

void GameUnlockPopItem::OnBtnClickEvent() {
    // Sent before the lock test, so taps on locked cards are reported too, while a tap on the
    // chosen card is not.
    if (!IsSelect) {
        if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance())
            analysis->SendEventByDic("Tools_popup_select_tool", {{"Tool_name", SelfType}});
    }
    if (m_IsLocked) {
        if (oto::CanvasGroup* tip = LockDaycanvas.get()) {
            // A repeated tap stops the running fade and starts the time anew: full for 1 second,
            // then gone after another 0.2.
            m_LockTipTween.Kill();
            tip->SetAlpha(1);
            m_LockTipTween = oto::DOFade(tip, 0.0f, kLockTipFade).SetDelay(kLockTipTime).SetLink(this);
        }
        return;
    }
    GameEvents::SelectToolItemAc(SelfType);
}

void GameUnlockPopItem::OnSelectToolItem(const std::string& pType) {
    ShowSelected(pType == SelfType);
}

void GameUnlockPopItem::ShowSelected(bool pSelected) {
    IsSelect = pSelected;
    if (SelectUi) SelectUi->SetActive(pSelected);
    const std::size_t i = pSelected ? 1 : 0;
    if (TagImage && i < TagBgSprites.size() && TagBgSprites[i]) {
        TagImage->SetSprite(TagBgSprites[i]);
        // The image takes the size of the new sprite, as the two tags may differ in size.
        TagImage->SetNativeSize();
    }
    if (NameText && i < TagTextColors.size()) NameText->SetColor(TagTextColors[i]);
}

oto::Co GameUnlockPopItem::ShowUnlockEffect(int pSkin) {
    ShowSelected(true);
    // Held as a handle because the badge may be destroyed during the wait below; it is tested
    // again afterwards.
    const oto::Handle<oto::GameObject> badge(LockBadge());
    if (pSkin < 2 && badge && badge->activeSelf()) {
        if (auto* sound = NuvFramework::NuvSoundManager::Instance()) sound->PlaySound("Sounds/click_003");
        oto::DOScale(badge->transform(), 0.0f, kBadgeShrinkTime).SetEase(oto::Ease::InBack).SetLink(this);
        // Waits exactly as long as the shrink, so the badge is switched off only when it has
        // reached 0.
        co_await WaitForSeconds{kBadgeShrinkTime};
        if (badge) badge->SetActive(false);
    } else {
        co_await WaitForSeconds{0.1f};
    }
}
