/*
 * Chooses a key, looks up its text in the player's language and puts the result on the Text, the
 * Image or both of the same element. SetValue is the display half and also takes a ready string
 * directly.
 */
#include "src/ui/GameUILocalizeView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/data/GameLocalization.h"

void GameUILocalizeView::OnEnable() {
    // Start sets mStarted, so enabling the element again later keeps the first random pick.
    if (!mStarted) Localize();
}

void GameUILocalizeView::Localize() {
    std::string k = key;
    if (!PosStrs.empty()) {
        const int pick = oto::Random::Range(0, static_cast<int>(PosStrs.size()));
        // With key "tip" and a picked "2" the lookup key is "tip2".
        k = GameLocalization::FormatText("{0}{1}", key, PosStrs[static_cast<std::size_t>(pick)]);
    }
    if (k.empty()) {
        // The shown text serves as the key, so a second call would look up the translated text.
        if (auto* text = GetComponent<oto::Text>()) k = text->text();
    }
    if (!k.empty()) SetValue(GameLocalization::Get(k));
}

void GameUILocalizeView::SetValue(const std::string& pValue) {
    if (pValue.empty()) return;
    if (auto* text = GetComponent<oto::Text>()) text->SetText(pValue);
    if (auto* image = GetComponent<oto::Image>()) {
        // A missing sprite keeps the one shown rather than a blank quad.
        if (auto sprite = oto::Sprite::Load(pValue)) {
            image->SetSprite(std::move(sprite));
            image->SetNativeSize();
        }
    }
}
