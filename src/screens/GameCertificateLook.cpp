/*
 * Fills whichever of the two widgets the caller passes, localizing the title before wrapping it in
 * a rich-text colour tag.
 */
#include "src/screens/GameCertificateLook.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/data/GameLocalization.h"

std::string GameCertificateLook::TitleMarkup(const CertificateData& pData) {
    return "<color=#" + pData.NameColor() + ">" + GameLocalization::Get(pData.Title()) + "</color>";
}

void GameCertificateLook::Show(const CertificateData& pData, oto::Image* pImage, oto::Text* pTitle) {
    if (pImage != nullptr) {
        // If the sprite does not load, the image keeps its previous sprite and size, and the title
        // is still set.
        if (auto sprite = oto::Sprite::Load(pData.GetBgImage())) {
            pImage->SetSprite(sprite);
            pImage->SetNativeSize();
        } else {
            oto::Debug::LogWarning("证书图片缺失: " + pData.GetBgImage());
        }
    }
    if (pTitle != nullptr) pTitle->SetText(TitleMarkup(pData));
}
