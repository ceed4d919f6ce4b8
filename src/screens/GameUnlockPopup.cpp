/*
 * Runs the tool cabinet: it lays the combinations out in rows, opens the skin strip under the
 * chosen one and plays the unlock animation. Choices arrive through GameEvents::SelectToolItemAc;
 * OnSelectToolItem finds the row in ToolRowDic, moves the one shared skin panel beneath it and
 * lets the row fill its strip. ProcessStart must build the rows before an event can find them. The
 * unlock animation raises the same event, so it opens the strip by the same path as a tap. Closing
 * is governed by handleBackEvent, which UpdateClosable derives from the state flags.
 */
#include "src/screens/GameUnlockPopup.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/frame/GameEvents.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopSkin.h"
#include "src/screens/GameUnlockPopupHorList.h"

using oto::WaitForSeconds;

namespace {

oto::RectTransform* CreatePart(const char* pPath, oto::Transform* pParent) {
    auto prefab = oto::Prefab::Load(pPath);
    oto::GameObject* go = prefab ? oto::Instantiate(prefab, pParent) : nullptr;
    // A missing template is logged and gives null, which the code that sizes and moves the skin
    // panel accepts.
    if (go == nullptr) {
        oto::Debug::LogError("道具柜模板缺失: " + std::string(pPath));
        return nullptr;
    }
    return go->GetComponent<oto::RectTransform>();
}

void SetHeight(oto::RectTransform* pRect, float pHeight) {
    if (pRect != nullptr) pRect->SetSizeDelta({pRect->sizeDelta().x, pHeight});
}

// The lowest point of a rectangle, in the space of pSpace.
float BottomIn(oto::RectTransform* pRect, oto::Transform* pSpace) {
    oto::Vector3 corners[4];
    pRect->GetWorldCorners(corners);
    return pSpace->InverseTransformPoint(corners[0]).y;
}

}  // namespace

void GameUnlockPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("BottomTrans", BottomTrans)("ItemVerGroupTrans", ItemVerGroupTrans)("PageUiRoot", PageUiRoot);
    r("HideUis", HideUis)("VerScroll", VerScroll);
}

std::vector<std::string> GameUnlockPopup::SortedCombinations() {
    const GameData& data = GameData::Instance();
    std::vector<std::pair<std::string, int>> combs;
    for (const auto& [comb, tools] : data.AllCombDic) combs.emplace_back(comb, data.GetCombUnlockLevel(comb));
    // The stable sort keeps ties in the order AllCombDic gave them: unlock levels 5, 3, 5 become
    // 3, 5, 5 with the first 5 still ahead of the second.
    std::stable_sort(combs.begin(), combs.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> names;
    names.reserve(combs.size());
    for (auto& [comb, level] : combs) names.push_back(std::move(comb));
    return names;
}

void GameUnlockPopup::ProcessStart() {
    animTime = scaleTime;
    GameData& data = GameData::Instance();
    // A queued cabinet carries the skin it animates; the hand-over lives until the cabinet is done.
    if (PopQue && !PopQue->Info.empty()) data.CurUnlockSkin = *PopQue;
    NuvPopupBase::ProcessStart();
    FitScrollView();

    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) {
        analysis->CurPagePlace = "Level" + std::to_string(data.GameCurLevel()) + "_In_Tools";
        analysis->SendEventByDic("Tools_popup_show", {{"From", FromPlace}});
    }
    // The subscription comes before the event raised below and before ShowUnlockAnim, which relies
    // on OnSelectToolItem to open the strip.
    GameEvents::SelectToolItemAc.Add(this, &GameUnlockPopup::OnSelectToolItem);
    m_Subscribed = true;
    BuildRows();
    // Announces that nothing is chosen. OnSelectToolItem returns early for a name that ToolRowDic
    // lacks.
    if (!ToolRowDic.empty()) GameEvents::SelectToolItemAc(kNoneSelected);
    if (data.CurUnlockSkin)
        StartCoroutine(ShowUnlockAnim(data.CurUnlockSkin->Info, data.CurUnlockSkin->Index));
}

void GameUnlockPopup::FitScrollView() {
    if (!VerScroll || !BottomTrans || !ItemVerGroupTrans) return;
    auto* view = VerScroll->GetComponent<oto::RectTransform>();
    oto::Transform* space = view != nullptr ? view->transform()->parent() : nullptr;
    if (space == nullptr) return;
    // Both edges are converted into the space of the view's parent, so their difference is a
    // height in its units: a top of 400 and a bottom of -300 give 700. A difference that is not
    // positive leaves the size alone.
    const float top = space->InverseTransformPoint(ItemVerGroupTrans->transform()->position()).y;
    const float bottom = space->InverseTransformPoint(BottomTrans->transform()->position()).y;
    if (top > bottom) view->SetSizeWithCurrentAnchors(oto::RectTransform::Axis::Vertical, top - bottom);
}

void GameUnlockPopup::BuildRows() {
    oto::Transform* group = ItemVerGroupTrans ? ItemVerGroupTrans->transform() : transform();
    const std::vector<std::string> combs = SortedCombinations();
    GameUnlockPopupHorList* row = nullptr;
    for (std::size_t i = 0; i < combs.size(); ++i) {
        // A new row starts at indices 0, 3, 6 and so on, so seven combinations take three rows,
        // the last holding one.
        if (i % kRowSize == 0) {
            row = GameUnlockPopupHorList::Create(group);
            if (row != nullptr) AllHorItems.emplace_back(row);
        }
        // When a row could not be made, its combinations are left out of ToolRowDic as well, so
        // the stored numbers still match positions in AllHorItems.
        if (row == nullptr) continue;
        row->CreateTool(combs[i]);
        ToolRowDic[combs[i]] = static_cast<int>(AllHorItems.size()) - 1;
    }
    // With no combinations a single bare row is still created.
    if (combs.empty()) {
        if (GameUnlockPopupHorList* empty = GameUnlockPopupHorList::Create(group))
            AllHorItems.emplace_back(empty);
    }
    // One panel serves all the rows. It starts at height 0 and takes up room only once
    // OnSelectToolItem has placed and opened it.
    m_SkinRectTrans = CreatePart(kSkinPanel, group);
    SetSkinPanelHeight(0);
    CreatePart(kSpacer, group);
}

void GameUnlockPopup::SetSkinPanelHeight(float pHeight) {
    SetHeight(m_SkinRectTrans.get(), pHeight);
}

void GameUnlockPopup::OnSelectToolItem(const std::string& pType) {
    const auto it = ToolRowDic.find(pType);
    if (it == ToolRowDic.end()) return;
    GameUnlockPopupHorList* row = AllHorItems[static_cast<std::size_t>(it->second)].get();
    if (row == nullptr) return;
    // Choosing the open combination again does nothing. Another one in the same row passes on, and
    // ShowSkins then replaces the skins without HideSkins being called.
    if (CurHorList.get() == row && row->SelfTool == pType) return;
    if (CurHorList && CurHorList.get() != row) CurHorList->HideSkins();
    CurHorList = row;
    row->SelfTool = pType;

    if (oto::RectTransform* panel = m_SkinRectTrans.get()) {
        const int rowAt = row->transform()->GetSiblingIndex();
        const int panelAt = panel->transform()->GetSiblingIndex();
        // Taking the panel out from above the row shifts the row up by one, so the target differs.
        // With the row at 1 and the panel at 4 the panel goes to 2; with the row at 3 and the
        // panel at 1 it goes to 3, since the row drops to 2.
        panel->transform()->SetSiblingIndex(panelAt > rowAt ? rowAt + 1 : rowAt);
        // A growth still running from the previous choice would go on writing the same height, so
        // it is stopped first.
        m_PanelTween.Kill();
        // The first opening is immediate and later ones unfold. ShowUnlockAnim sets m_Init
        // beforehand so that its opening unfolds too.
        if (m_Init) {
            SetSkinPanelHeight(0);
            const oto::Handle<GameUnlockPopup> self(this);
            m_PanelTween =
                oto::TweenManager::Value(0.0f, kSkinPanelHeight, m_ShowSkinAnimTime, [self](float h) {
                    if (self) self->SetSkinPanelHeight(h);
                }).SetLink(this);
        } else {
            SetSkinPanelHeight(kSkinPanelHeight);
        }
    }
    // m_Init is passed before it is set, so the strip and the panel agree on whether this opening
    // is animated.
    row->ShowSkins(pType, m_ShowSkinAnimTime, m_Init);
    m_Init = true;
    // Only the latest choice may scroll the list; a reveal still waiting for an earlier one is
    // dropped.
    StopCoroutine(m_Reveal);
    m_Reveal = StartCoroutine(RevealSkins());
}

oto::Co GameUnlockPopup::RevealSkins() {
    co_await WaitForSeconds{0.05f};
    if (!VerScroll || !BottomTrans || !m_SkinRectTrans) co_return;
    oto::Transform* space = VerScroll->transform();
    const float panelBottom = BottomIn(m_SkinRectTrans.get(), space);
    // The margin of a full panel height allows for a panel that is still unfolding when it is
    // measured. With BottomTrans at -500 the limit is -286, so a panel bottom at -300 starts the
    // scroll and one at -200 does not.
    const float limit =
        space->InverseTransformPoint(BottomTrans->transform()->position()).y + kSkinPanelHeight;
    if (panelBottom < limit) VerScroll->SetVelocity({0, kRevealSpeed});
}

// The name is taken by value because the caller passes a string inside CurUnlockSkin, which can be
// reset while this coroutine is waiting.
oto::Co GameUnlockPopup::ShowUnlockAnim(std::string pComb, int pSkin) {
    m_Animating = true;
    // Input and closing stay blocked until the last lines of this coroutine; OnDestroy releases
    // the input lock if the cabinet goes earlier.
    m_Input.Lock();
    UpdateClosable();
    // Waits as long as the page takes to slide in, since animTime was copied from scaleTime.
    co_await WaitForSeconds{animTime};

    const auto row = ToolRowDic.find(pComb);
    GameUnlockPopupHorList* list =
        row != ToolRowDic.end() ? AllHorItems[static_cast<std::size_t>(row->second)].get() : nullptr;
    if (GameUnlockPopItem* item = list != nullptr ? list->FindTool(pComb) : nullptr) {
        co_await item->ShowUnlockEffect(pSkin);
    }
    co_await WaitForSeconds{0.1f};
    m_Init = true;
    GameEvents::SelectToolItemAc(pComb);
    // The strip unfolds in 0.3 s, so it is fully open before the skin's effect begins.
    co_await WaitForSeconds{0.4f};

    if (GameUnlockPopSkin* skin = CurHorList ? CurHorList->FindSkin(pComb, pSkin) : nullptr) {
        co_await skin->ShowUnlockEffect();
    }
    co_await WaitForSeconds{1.0f};

    // Cleared only now, because the skins created by the event above needed it to show the veil. A
    // missing item or skin skips its effect but still reaches this point, so the cabinet is
    // unlocked again.
    GameData::Instance().CurUnlockSkin.reset();
    m_Input.Unlock();
    m_Animating = false;
    UpdateClosable();
}

void GameUnlockPopup::UpdateClosable() {
    // Call this after changing one of these flags; ClosePopup relies on the stored result.
    handleBackEvent = m_Shown && !m_Animating && !m_VideoPlaying && !m_Closing;
}

void GameUnlockPopup::SetVideoPlaying(bool pPlaying) {
    m_VideoPlaying = pPlaying;
    UpdateClosable();
}

void GameUnlockPopup::ShowPopAnim() {
    if (oto::CanvasGroup* bg = bgCanvas.get()) bg->SetAlpha(1);
    if (oto::CanvasGroup* body = scaleParent.get()) body->blocksRaycasts = false;
    oto::RectTransform* page = PageUiRoot.get();
    if (page == nullptr) return;
    // The tween step checks a handle, as the page may go before the slide ends. It rewrites only x
    // and reads y afresh at each step.
    const oto::Handle<oto::RectTransform> handle(page);
    page->SetAnchoredPosition({kPageAway, page->anchoredPosition().y});
    oto::TweenManager::Value(kPageAway, 0.0f, scaleTime,
                             [handle](float x) {
                                 if (handle) handle->SetAnchoredPosition({x, handle->anchoredPosition().y});
                             })
        .SetEase(scaleShowType)
        .SetLink(this);
}

void GameUnlockPopup::HidePopAnim() {
    for (const auto& ui : HideUis) {
        if (ui) ui->SetActive(false);
    }
    if (oto::CanvasGroup* bg = bgCanvas.get()) bg->SetAlpha(0);
    if (oto::CanvasGroup* body = scaleParent.get()) body->blocksRaycasts = false;
    oto::RectTransform* page = PageUiRoot.get();
    if (page == nullptr) return;
    const oto::Handle<oto::RectTransform> handle(page);
    // Starts from the page's present x, so it does not jump if it is not resting at 0.
    oto::TweenManager::Value(page->anchoredPosition().x, kPageAway, scaleTime,
                             [handle](float x) {
                                 if (handle) handle->SetAnchoredPosition({x, handle->anchoredPosition().y});
                             })
        .SetEase(scaleHideType)
        .SetLink(this);
}

void GameUnlockPopup::ProcessShowFinished() {
    NuvPopupBase::ProcessShowFinished();
    m_Shown = true;
    UpdateClosable();
}

void GameUnlockPopup::ClickChildBtn(const std::string& pName) {
    // These names are swallowed here and do not reach the base handler.
    if (pName == "UnlockBtn" || pName == "NextBtn" || pName == "PreBtn") return;
    if (pName == kCloseButton) {
        ClosePopup();
        return;
    }
    NuvPopupBase::ClickChildBtn(pName);
}

void GameUnlockPopup::ClosePopup() {
    if (!handleBackEvent || m_Closing) return;
    m_Closing = true;
    GameData::Instance().CurUnlockSkin.reset();
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance())
        analysis->SendEvent("Tools_popup_close");
    // Unsubscribed before the base close, so a later choice does not open a strip in a closing
    // cabinet.
    if (m_Subscribed) GameEvents::SelectToolItemAc.Remove(this, &GameUnlockPopup::OnSelectToolItem);
    m_Subscribed = false;
    NuvPopupBase::ClosePopup();
}

void GameUnlockPopup::OnDestroy() {
    // Covers a cabinet destroyed without passing through ClosePopup; after a normal close the flag
    // is already false.
    if (m_Subscribed) GameEvents::SelectToolItemAc.Remove(this, &GameUnlockPopup::OnSelectToolItem);
    m_Subscribed = false;
    m_PanelTween.Kill();
    m_Input.Unlock();
    NuvPopupBase::OnDestroy();
}
