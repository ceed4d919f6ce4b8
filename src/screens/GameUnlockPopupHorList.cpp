/*
 * Holds one cabinet row: its combination items and the strip with the chosen combination's skins.
 * The cabinet fills the row through CreateTool and later calls ShowSkins or HideSkins as the
 * choice moves. Strip height and visibility both go through SetSkinHeight, and skins exist only
 * while the strip is in use, being made anew at each opening.
 */
#include "src/screens/GameUnlockPopupHorList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutGroup.h"
#include "src/hud/HudTemplate.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopSkin.h"

void GameUnlockPopupHorList::Fields(oto::FieldReader& r) {
    r("ToolParent", ToolParent)("SkinRootRect", SkinRootRect)("SkinParent", SkinParent)("SkinArrow",
                                                                                        SkinArrow);
}

GameUnlockPopupHorList* GameUnlockPopupHorList::Create(oto::Transform* pParent) {
    return hud::CreateFromTemplate<GameUnlockPopupHorList>(kPrefab, pParent, "道具柜行");
}

void GameUnlockPopupHorList::Awake() {
    // The row starts folded, whatever height the template carries.
    SetSkinHeight(0);
}

GameUnlockPopItem* GameUnlockPopupHorList::CreateTool(const std::string& pType) {
    oto::Transform* parent = ToolParent ? ToolParent->transform() : transform();
    GameUnlockPopItem* item = GameUnlockPopItem::Create(pType, parent);
    // A failed item is not stored, but FindTool still tests each handle because an item may be
    // destroyed later.
    if (item != nullptr) AllTools.emplace_back(item);
    return item;
}

GameUnlockPopItem* GameUnlockPopupHorList::FindTool(const std::string& pType) const {
    for (const auto& item : AllTools) {
        if (item && item->SelfType == pType) return item.get();
    }
    return nullptr;
}

GameUnlockPopSkin* GameUnlockPopupHorList::FindSkin(const std::string& pType, int pIndex) const {
    for (const auto& skin : AllSkins) {
        if (skin && skin->SelfType == pType && skin->SkinIndex == pIndex) return skin.get();
    }
    return nullptr;
}

void GameUnlockPopupHorList::SetSkinHeight(float pHeight) {
    oto::RectTransform* rect = SkinRootRect.get();
    if (rect == nullptr) return;
    rect->SetSizeDelta({rect->sizeDelta().x, pHeight});
    // The strip is drawn only while it is open.
    rect->gameObject()->SetActive(pHeight > 0.5f);
}

void GameUnlockPopupHorList::ClearSkins() {
    for (auto& skin : AllSkins) {
        if (skin) oto::Destroy(skin->gameObject());
    }
    // The list is emptied at once, so FindSkin cannot return a skin that is on its way out.
    AllSkins.clear();
}

void GameUnlockPopupHorList::ShowSkins(const std::string& pType, float pAnimTime, bool pShowAnim) {
    SelfTool = pType;
    ClearSkins();
    // Stopped before the height is set, or the old tween would overwrite it.
    m_HeightTween.Kill();
    const bool animate = pShowAnim && pAnimTime > 0;
    // Open before the skins are made, so that they wake as they are made.
    SetSkinHeight(animate ? 1 : kSkinHeight);
    oto::Transform* parent = SkinParent ? SkinParent->transform() : transform();
    // Skin indices start at 1, as GameUnlockPopSkin::Init expects.
    for (int index = 1; index <= 3; ++index) {
        if (GameUnlockPopSkin* skin = GameUnlockPopSkin::Create(pType, index, parent))
            AllSkins.emplace_back(skin);
    }
    if (GameUnlockPopItem* item = FindTool(pType); item != nullptr && SkinArrow && SkinRootRect) {
        if (ToolParent) {
            // The layout is applied first so that the item's position is settled before the arrow
            // is aimed at it.
            if (auto* layout = ToolParent->GetComponent<oto::LayoutGroup>()) layout->SetLayout();
        }
        const oto::Vector3 at =
            SkinRootRect->transform()->InverseTransformPoint(item->transform()->position());
        // Only x follows the item, converted into the strip's space; the arrow keeps its own y.
        SkinArrow->SetAnchoredPosition({at.x, SkinArrow->anchoredPosition().y});
    }
    if (!animate) return;
    const oto::Handle<GameUnlockPopupHorList> self(this);
    // The tween starts at 0, which SetSkinHeight would treat as closed, so the height is held at 1
    // or more. The cabinet passes the duration of its own panel tween, so the strip's 260 units
    // and the panel's 214 unfold over the same time.
    m_HeightTween = oto::TweenManager::Value(0.0f, kSkinHeight, pAnimTime, [self](float h) {
                        if (self) self->SetSkinHeight(std::max(1.0f, h));
                    }).SetLink(this);
}

void GameUnlockPopupHorList::HideSkins() {
    // A tween left running would show the strip again at its next step.
    m_HeightTween.Kill();
    SelfTool.clear();
    ClearSkins();
    SetSkinHeight(0);
}
