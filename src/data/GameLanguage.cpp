/*
 * Maps game languages to names and text resources through one constant table, and device languages
 * to game languages through a switch. Look-ups scan the table from the top, and a language without
 * a row falls back to the first row's resource or to the name "Unknown".
 */
#include "src/data/GameLanguage.h"

#include <array>

namespace {

struct LanguageInfo {
    GameLanguage language;
    std::string_view name;
    std::string_view resource;
};

// English must stay first, as GameLanguageResource falls back to row 0. The count must match the
// rows: a larger one would add zeroed rows whose empty name GameLanguageFromName would match.
constexpr std::array<LanguageInfo, 11> kLanguages = {{
    {GameLanguage::English, "English", "language_en"},
    {GameLanguage::ChineseSimplified, "ChineseSimplified", "language_zh_hans"},
    {GameLanguage::ChineseTraditional, "ChineseTraditional", "language_zh_hans"},
    {GameLanguage::Japanese, "Japanese", "language_ja"},
    {GameLanguage::Korean, "Korean", "language_ko"},
    {GameLanguage::Russia, "Russia", "language_ru"},
    {GameLanguage::French, "French", "language_fr"},
    {GameLanguage::Italien, "Italien", "language_it"},
    {GameLanguage::German, "German", "language_de"},
    {GameLanguage::Spanish, "Spanish", "language_es"},
    {GameLanguage::Portuguese, "Portuguese", "language_pt"},
}};

const LanguageInfo* Find(GameLanguage language) {
    for (const auto& info : kLanguages) {
        if (info.language == language) return &info;
    }
    return nullptr;
}

}  // namespace

// Two languages may share a resource, as the Chinese rows do, so the result can't be turned back
// into a language.
std::string_view GameLanguageResource(GameLanguage language) {
    const LanguageInfo* info = Find(language);
    return info != nullptr ? info->resource : kLanguages[0].resource;
}

GameLanguage GameLanguageFromSystem(oto::SystemLanguage language) {
    using oto::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return GameLanguage::ChineseSimplified;
        case SystemLanguage::French:
            return GameLanguage::French;
        case SystemLanguage::German:
            return GameLanguage::German;
        case SystemLanguage::Italian:
            return GameLanguage::Italien;
        case SystemLanguage::Japanese:
            return GameLanguage::Japanese;
        case SystemLanguage::Korean:
            return GameLanguage::Korean;
        case SystemLanguage::Portuguese:
            return GameLanguage::Portuguese;
        case SystemLanguage::Russian:
            return GameLanguage::Russia;
        case SystemLanguage::Spanish:
            return GameLanguage::Spanish;
        default:
            return GameLanguage::English;
    }
}

std::string_view ToString(GameLanguage language) {
    const LanguageInfo* info = Find(language);
    return info != nullptr ? info->name : std::string_view("Unknown");
}

// Names match exactly, case included, so this undoes ToString for every table row; "Unknown" has
// no row and gives no value.
std::optional<GameLanguage> GameLanguageFromName(std::string_view name) {
    for (const auto& info : kLanguages) {
        if (info.name == name) return info.language;
    }
    return std::nullopt;
}
