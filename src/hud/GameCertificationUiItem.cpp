/*
 * Init fetches the record for one level and UpdateUi draws from it; without a record, drawing and
 * unlocking do nothing. An unearned background is scaled to zero rather than deactivated, which is
 * also where the unlock pop starts.
 */
#include "src/hud/GameCertificationUiItem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/hud/HudTemplate.h"

namespace {

// An image slot left empty is skipped silently; only a sprite that fails to show is logged.
void ShowSprite(oto::Image* pImage, const std::string& pName) {
    if (pImage != nullptr && !hud::ShowSprite(pImage, pName))
        oto::Debug::LogWarning("证书图片缺失: " + pName);
}

}  // namespace

void GameCertificationUiItem::Fields(oto::FieldReader& r) {
    r("BgImage", BgImage)("NameText", NameText)("FrameImage", FrameImage);
}

GameCertificationUiItem* GameCertificationUiItem::Create(int pLv, oto::Transform* pParent) {
    auto* item = hud::CreateFromTemplate<GameCertificationUiItem>(kPrefab, pParent, "证书");
    if (item != nullptr) item->Init(pLv);
    return item;
}

void GameCertificationUiItem::Init(int pLv) {
    SelfData = GameData::Instance().GetDortorDataByLv(pLv);
    UpdateUi();
}

void GameCertificationUiItem::ProcessUnlock() {
    if (!SelfData) return;
    // Refreshed first, so the redraw below takes its image names from the updated record.
    SelfData->UpdateGoldStatus();
    UpdateUi();
    if (!BgImage) return;
    oto::Transform* bg = BgImage->transform();
    // Stops an earlier pop, then resets the scale, which UpdateUi may just have set to 1.
    oto::DOKill(bg);
    bg->SetLocalScale(oto::Vector3(0.0f));
    oto::DOScale(bg, 1.0f, kPopTime).SetEase(oto::Ease::OutBack);
}

void GameCertificationUiItem::UpdateUi() {
    if (!SelfData) return;
    // At doctor level 3, certificates 1 to 3 show and the higher ones stay hidden.
    const bool earned = GameData::Instance().CurDoctorLevel() >= SelfData->Level;
    if (BgImage) BgImage->transform()->SetLocalScale(oto::Vector3(earned ? 1.0f : 0.0f));
    ShowSprite(BgImage.get(), SelfData->GetBgImage());
    ShowSprite(FrameImage.get(), SelfData->GetFrameImage());
    if (NameText) {
        NameText->SetText("<color=#" + SelfData->NameColor() + ">" +
                          GameLocalization::Get(SelfData->Title()) + "</color>");
    }
}
