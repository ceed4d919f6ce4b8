/*
 * Shows one tool's progress through its background sprite, its scale and a finish mark. Create
 * runs Init at once, which sets the waiting look at reduced size; selecting and finishing then
 * change it. The connector is settled separately in Start, from the icon's place among its
 * siblings at that moment.
 */
#include "src/hud/GameToolUiHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/hud/HudTemplate.h"

void GameToolUiHandler::Fields(oto::FieldReader& r) {
    r("SelfType", SelfType)("FinishedUi", FinishedUi)("LinkUi", LinkUi)("ScaleRoot", ScaleRoot);
    r("BgImage", BgImage)("IconImage", IconImage)("ChangePrites", ChangePrites);
    r("m_UnSelectScale", m_UnSelectScale);
}

GameToolUiHandler* GameToolUiHandler::Create(ToolType pType, oto::Transform* pParent) {
    auto* handler = hud::CreateFromTemplate<GameToolUiHandler>(kPrefab, pParent, "工具图标");
    if (handler != nullptr) handler->Init(pType);
    return handler;
}

void GameToolUiHandler::Init(ToolType pType) {
    // ProcessFinished switches this object off, so it has to be switched on again when the handler
    // is initialised anew.
    if (IconImage) IconImage->gameObject()->SetActive(true);
    SelfType = pType;
    if (FinishedUi) FinishedUi->SetActive(false);
    if (ScaleRoot) ScaleRoot->transform()->SetLocalScale(oto::Vector3(m_UnSelectScale));
    if (IconImage) {
        const std::string icon = GameData::Instance().GetToolIcon(pType, false, 1);
        const bool shown = hud::ShowSprite(IconImage.get(), icon);
        if (!shown) oto::Debug::LogWarning("工具图标缺失: " + icon);
        // A missing icon leaves the step plain rather than a blank square.
        IconImage->SetEnabled(shown);
    }
    SetBackground(0);
}

void GameToolUiHandler::Start() {
    // Connectors join consecutive icons, so the last one has none.
    if (!LinkUi) return;
    const oto::Transform* self = transform();
    const oto::Transform* parent = self->parent();
    // With four children, index 3 is the last. An icon without a parent also counts as last.
    const bool last = parent == nullptr || self->GetSiblingIndex() == parent->childCount() - 1;
    LinkUi->SetActive(!last);
}

void GameToolUiHandler::SetSelectStatus(bool pSelect) {
    // Deselecting leaves the background alone, so a finished tool keeps its finished look while it
    // shrinks.
    if (pSelect) SetBackground(2);
    if (!ScaleRoot) return;
    oto::Transform* root = ScaleRoot->transform();
    // Ends a running scale first, so that quick changes of selection do not leave two tweens
    // pulling on the same transform.
    oto::DOKill(root);
    oto::DOScale(root, pSelect ? 1.0f : m_UnSelectScale, kSelectTime).SetEase(oto::Ease::OutQuad);
}

void GameToolUiHandler::ProcessFinished() {
    if (IconImage) IconImage->gameObject()->SetActive(false);
    SetBackground(1);
    if (!FinishedUi) return;
    oto::Transform* mark = FinishedUi->transform();
    oto::DOKill(mark);
    // Set to zero before activation, so the mark does not flash at full size before it grows.
    mark->SetLocalScale(oto::Vector3(0.0f));
    FinishedUi->SetActive(true);
    oto::DOScale(mark, 1.0f, kSelectTime).SetEase(oto::Ease::OutBack);
}

void GameToolUiHandler::SetBackground(std::size_t pIndex) {
    // An index without a sprite keeps the present background and its size.
    if (!BgImage || pIndex >= ChangePrites.size() || !ChangePrites[pIndex]) return;
    BgImage->SetSprite(ChangePrites[pIndex]);
    BgImage->SetNativeSize();
}
