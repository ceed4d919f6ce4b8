/*
 * Builds one button per level, turns a click into a level number and announces that number once
 * the popup is destroyed. A click travels from the item through GameEvents::ClickLevelItem to the
 * popup, which stores SelectedLevel and closes; OnDestroy then raises SelectLevelAc. The test
 * controls write straight to GameData, the currency bar and the static GameVibrationConfig values.
 */
#include "src/screens/GameStartPopup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/frame/GameEvents.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/ToolType.h"
#include "src/ui/NuvCurrencyBarControl.h"

namespace {

// Writes up to six significant digits without trailing zeros, so 0.50 gives "0.5".
std::string Decimal(float pValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(pValue));
    return text;
}

// A whole field read as a finite decimal number.
std::optional<float> ParseDecimal(const std::string& pText) {
    // On an empty text strtof reads nothing and stops at the text's end, which would pass the
    // check below as 0.
    if (pText.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(pText.c_str(), &end);
    // "1.5x" stops before the x and is refused; "inf", "nan" and numbers too large for a float are
    // refused as not finite.
    if (end != pText.c_str() + pText.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void Fill(oto::InputField* pField, float pValue) {
    if (pField != nullptr) pField->SetTextWithoutNotify(Decimal(pValue));
}

}  // namespace

void GameStartPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("GridParent", GridParent)("GridScroll", GridScroll)("VibrationIntenText", VibrationIntenText);
    r("VibrationSharpText", VibrationSharpText)("VibrationDuratText", VibrationDuratText);
}

std::string GameStartPopup::LevelText(int pLevel) {
    std::string text = GameLocalization::Get(kLevelKey);
    // A text equal to its key counts as missing. The fallback also guarantees a "{0}" for the next
    // line, where replacing at npos would throw. Level 12 then reads "第12关".
    if (text == kLevelKey || text.find("{0}") == std::string::npos) text = kLevelText;
    text.replace(text.find("{0}"), 3, std::to_string(pLevel));
    return text;
}

void GameStartPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    const int maxLevel = GameData::Instance().MaxLevel();
    auto prefab = oto::Prefab::Load(kItemPath);
    if (!prefab) {
        oto::Debug::LogError(std::string("GameStartPopup -> no level button ") + kItemPath);
    } else if (GridParent) {
        for (int i = 1; i <= maxLevel; ++i) {
            // Buttons are added in rising level order because a click reads the level from the
            // button's place, not from its name.
            oto::GameObject* item = oto::Instantiate(prefab, GridParent->transform());
            if (item == nullptr) continue;
            item->SetName("Level_" + std::to_string(i));
            if (auto* text = item->GetComponentInChildren<oto::Text>(true)) text->SetText(LevelText(i));
        }
    }
    GameEvents::ClickLevelItem.Add(this, &GameStartPopup::OnClickLevelItem);
    m_Subscribed = true;
    Fill(VibrationIntenText.get(), GameVibrationConfig::ComIntensity);
    Fill(VibrationSharpText.get(), GameVibrationConfig::ComSharpness);
    Fill(VibrationDuratText.get(), GameVibrationConfig::ComDuration);
}

void GameStartPopup::OnClickLevelItem(oto::GameObject* pItem) {
    // While handleBackEvent is off a click is ignored, so it cannot change the level already
    // chosen.
    if (pItem == nullptr || !handleBackEvent) return;
    // Sibling places count from 0: the third button has index 2 and gives level 3.
    SelectedLevel = pItem->transform()->GetSiblingIndex() + 1;
    ClosePopup();
}

void GameStartPopup::OnDestroy() {
    if (m_Subscribed) GameEvents::ClickLevelItem.Remove(this, &GameStartPopup::OnClickLevelItem);
    m_Subscribed = false;
    // The base first raises the close notices; the level starts once the list is gone.
    const int level = SelectedLevel;
    NuvPopupBase::OnDestroy();
    // SelectedLevel starts at -1 and a choice is at least 1, so this tells a choice from a plain
    // close.
    if (level > 0) GameEvents::SelectLevelAc(level);
}

void GameStartPopup::UnlockAllSkins() {
    GameData& data = GameData::Instance();
    for (int skin = 2; skin <= 4; ++skin) {
        for (const auto& [comb, tools] : data.AllCombDic) {
            // Skins already unlocked are skipped, such as those of a tool met again in a second
            // combination.
            if (!data.IsSkinUnlocked(comb, skin)) data.UnlockSkin(comb, skin);
            for (ToolType tool : tools) {
                const std::string name(ToolTypeName(tool));
                if (!data.IsSkinUnlocked(name, skin)) data.UnlockSkin(name, skin);
            }
        }
    }
}

void GameStartPopup::SetVibration() {
    const auto intensity = ParseDecimal(VibrationIntenText ? VibrationIntenText->text() : "");
    const auto sharpness = ParseDecimal(VibrationSharpText ? VibrationSharpText->text() : "");
    const auto duration = ParseDecimal(VibrationDuratText ? VibrationDuratText->text() : "");
    // All three must parse before one is stored: "0.8", "abc" and "0.2" change nothing.
    if (!intensity || !sharpness || !duration) {
        // A typo keeps the values that were set; the fields show them again.
        oto::Debug::LogWarning("GameStartPopup -> the vibration values are not all numbers");
    } else {
        GameVibrationConfig::ComIntensity = *intensity;
        GameVibrationConfig::ComSharpness = *sharpness;
        GameVibrationConfig::ComDuration = *duration;
    }
    // After a success this also tidies the typed form, for example "0.50" to "0.5".
    Fill(VibrationIntenText.get(), GameVibrationConfig::ComIntensity);
    Fill(VibrationSharpText.get(), GameVibrationConfig::ComSharpness);
    Fill(VibrationDuratText.get(), GameVibrationConfig::ComDuration);
}

void GameStartPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "DebugUnlockAll") {
        UnlockAllSkins();
    } else if (pName == "AddCoinBtn") {
        NuvCurrencyBarControl::AddCurrency("Gold", kCoinGrant, true, 0);
    } else if (pName == "SetVibrationBtn") {
        SetVibration();
    } else {
        NuvPopupBase::ClickChildBtn(pName);
    }
}

// Sends its own object, from which the popup works out the level.
void GameStartPopItem::OnBtnClickEvent() {
    GameEvents::ClickLevelItem(gameObject());
}
