/*
 * Draws a marker from a level record, choosing one of four sprites by whether the level is still
 * to play and whether it unlocks a combination. Each call with a record resets the tag, badge and
 * text, so a marker can be reused for another level. That reset also clears the current tag, so
 * SetCurrent(true) has to come after UpdateUi.
 */
#include "src/hud/GameMainLevelItem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/data/GameData.h"
#include "src/data/LevelGld.h"
#include "src/frame/GlobalSettingData.h"
#include "src/hud/HudTemplate.h"

void GameMainLevelItem::Fields(oto::FieldReader& r) {
    r("StatusSprites", StatusSprites)("NormalImage", NormalImage)("GiftImage", GiftImage);
    r("CurTagUi", CurTagUi)("UnlockToolText", UnlockToolText);
}

GameMainLevelItem* GameMainLevelItem::Create(oto::Transform* pParent) {
    return hud::CreateFromTemplate<GameMainLevelItem>(kPrefab, pParent, "关卡标记");
}

void GameMainLevelItem::UpdateUi(const std::shared_ptr<const LevelGld>& pLevelGld) {
    if (!pLevelGld) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    SetCurrent(false);
    GameData& data = GameData::Instance();
    // The current level itself counts as still to play: at level 5, level 5 gives true and level 4
    // gives false.
    const bool toPlay = pLevelGld->Level >= data.GameCurLevel();
    oto::GameObject* giftRoot = nullptr;
    if (GiftImage) {
        oto::Transform* parent = GiftImage->transform()->parent();
        // Hiding the parent takes the whole badge with it; an image without a parent stands in for
        // the badge itself.
        giftRoot = parent != nullptr ? parent->gameObject() : GiftImage->gameObject();
    }
    if (UnlockToolText) UnlockToolText->gameObject()->SetActive(false);
    if (pLevelGld->UnlockCombo.empty()) {
        if (giftRoot != nullptr) giftRoot->SetActive(false);
        SetStatusSprite(toPlay ? 0 : 1);
        return;
    }
    if (giftRoot != nullptr) giftRoot->SetActive(true);
    std::shared_ptr<oto::Sprite> icon = oto::Sprite::Load(data.GetCombIcon(pLevelGld->UnlockCombo, false, 1));
    if (GiftImage) {
        GiftImage->gameObject()->SetActive(true);
        GiftImage->SetSprite(icon);
        if (icon) GiftImage->SetNativeSize();
        // Without its icon the badge stays plain rather than showing a blank square.
        GiftImage->SetEnabled(icon != nullptr);
    }
    if (UnlockToolText) {
        // The combination's raw name is a debug aid, shown only when its icon could not be loaded.
        const bool showName = !icon && NuvFramework::GlobalSettingData::Instance().isDebugMode;
        UnlockToolText->gameObject()->SetActive(showName);
        if (showName) UnlockToolText->SetText(pLevelGld->UnlockCombo);
    }
    SetStatusSprite(toPlay ? 2 : 3);
}

void GameMainLevelItem::SetCurrent(bool pCurrent) {
    if (CurTagUi) CurTagUi->SetActive(pCurrent);
}

void GameMainLevelItem::SetStatusSprite(std::size_t pIndex) {
    // A missing image, index or sprite leaves the marker's present picture in place.
    if (!NormalImage || pIndex >= StatusSprites.size() || !StatusSprites[pIndex]) return;
    NormalImage->SetSprite(StatusSprites[pIndex]);
}
